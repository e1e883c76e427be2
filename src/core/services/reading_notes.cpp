#include "services/reading_notes.h"

#include <array>
#include <cstdint>
#include <utility>

#include "armor/entry_scan.h"

namespace armorchance {
namespace {

std::string Part(std::string_view text, std::size_t begin, std::size_t end) {
  return std::string(text.substr(begin, end - begin));
}

// An entry emptied by its leading blank is worth a note only when, without
// its leading blanks, it would read a value other than 0.
bool ReadsAValueWithoutLeadingBlanks(std::string_view text, EntryRole role) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  const std::string_view rest = text.substr(start);
  if (EntryStartOf(rest) != EntryStart::kRead) return false;
  const RunField lastRead = role == EntryRole::kPenetration ? RunField::kFirst : RunField::kSecond;
  bool found = false;
  ForEachNumberRun(rest, [&](const NumberRun& run) {
    found = run.whole && run.value != 0;
    return !found && run.field != lastRead;
  });
  return found;
}

// One optional "-" and digits only: whole, whatever its size.
bool IsDigitsOnly(std::string_view run) {
  if (!run.empty() && run.front() == '-') run.remove_prefix(1);
  if (run.empty()) return false;
  for (char c : run) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The first run of full-width digits (U+FF10 to U+FF19, three bytes each in
// UTF-8), as [begin, end); begin == end when there is none.
std::pair<std::size_t, std::size_t> FullWidthDigits(std::string_view text) {
  const auto isDigit = [&](std::size_t i) {
    return i + 2 < text.size() && text[i] == '\xEF' && text[i + 1] == '\xBC' &&
           static_cast<unsigned char>(text[i + 2]) >= 0x90 &&
           static_cast<unsigned char>(text[i + 2]) <= 0x99;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isDigit(i)) continue;
    std::size_t end = i;
    while (isDigit(end)) end += 3;
    return {i, end};
  }
  return {0, 0};
}

// An entry plainly meant to hold a number but holding none at all: letters
// and the like, not one number character. Markers and separators alone
// ("r", "+", "/") are entries of their own and get no note.
bool HoldsNoDigit(std::string_view text) {
  bool other = false;
  for (char c : text) {
    if (IsNumberByte(c)) return false;
    other = other || std::string_view(" rR+/,;").find(c) == std::string_view::npos;
  }
  return other;
}

}  // namespace

std::string_view ReadingNoteKindName(ReadingNoteKind kind) {
  switch (kind) {
    case ReadingNoteKind::kNotAWholeNumber:
      return "not-a-whole-number";
    case ReadingNoteKind::kLeadingBlank:
      return "leading-blank";
    case ReadingNoteKind::kValuesIgnored:
      return "values-ignored";
    case ReadingNoteKind::kPenetrationExtra:
      return "penetration-extra";
    case ReadingNoteKind::kOutOfRange:
      return "out-of-range";
    case ReadingNoteKind::kNoDigit:
      return "no-digit";
    case ReadingNoteKind::kFullWidthDigits:
      return "full-width-digits";
  }
  return {};
}

bool DrawsNoNote(std::string_view text, EntryRole role) {
  // What each byte is to the look: 0 anything else, 1 a digit, 2 "/", "r",
  // "R" or "+".
  static constexpr std::array<std::uint8_t, 256> kClass = [] {
    std::array<std::uint8_t, 256> classes{};
    for (char c = '0'; c <= '9'; ++c) classes[static_cast<unsigned char>(c)] = 1;
    for (char c : {'/', 'r', 'R', '+'}) classes[static_cast<unsigned char>(c)] = 2;
    return classes;
  }();
  if (text.empty() || kClass[static_cast<unsigned char>(text.front())] != 1) return false;
  const std::uint8_t allowed = role == EntryRole::kPenetration ? 1 : 2;
  const int mostRuns = role == EntryRole::kPenetration ? 1 : 2;
  int runs = 0;
  int digits = 0;
  for (const char c : text) {
    const std::uint8_t k = kClass[static_cast<unsigned char>(c)];
    if (k == 0 || k > allowed) return false;
    if (k == 2) {
      digits = 0;
      continue;
    }
    if (digits == 0) ++runs;
    // Nine digits always fit the 32-bit range.
    if (++digits > 9) return false;
  }
  return runs <= mostRuns;
}

std::vector<ReadingNote> ReadingNotes(std::string_view text, EntryRole role) {
  std::vector<ReadingNote> notes;
  if (DrawsNoNote(text, role)) return notes;
  switch (EntryStartOf(text)) {
    case EntryStart::kRead:
      break;
    case EntryStart::kEmpty:
    case EntryStart::kSemicolon:
      return notes;
    case EntryStart::kBlank:
      if (ReadsAValueWithoutLeadingBlanks(text, role)) {
        notes.push_back({ReadingNoteKind::kLeadingBlank, std::string(text), 0, "empty"});
      }
      return notes;
  }

  if (const auto [begin, end] = FullWidthDigits(text); begin != end) {
    notes.push_back(
        {ReadingNoteKind::kFullWidthDigits, Part(text, begin, end), begin, "a separator"});
  } else if (HoldsNoDigit(text)) {
    notes.push_back({ReadingNoteKind::kNoDigit, std::string(text), 0, "0"});
    return notes;
  }

  const bool penetration = role == EntryRole::kPenetration;
  std::int32_t firstValue = 0;
  std::size_t ignoredBegin = 0;
  std::size_t ignoredEnd = 0;
  ForEachNumberRun(text, [&](const NumberRun& run) {
    const bool kept =
        run.field == RunField::kFirst || (!penetration && run.field == RunField::kSecond);
    if (kept) {
      if (!run.whole) {
        const std::string part = Part(text, run.begin, run.end);
        notes.push_back(
            {IsDigitsOnly(part) ? ReadingNoteKind::kOutOfRange : ReadingNoteKind::kNotAWholeNumber,
             part, run.begin, "0"});
      } else if (run.field == RunField::kFirst) {
        firstValue = run.value;
      }
    } else {
      if (ignoredEnd == 0) ignoredBegin = run.begin;
      ignoredEnd = run.end;
    }
    return true;
  });

  if (penetration) {
    // Only the first value counts: a second value or a marker is dropped.
    if (ignoredEnd != 0 || EntryMarker(text) != kMarkerPlain) {
      notes.push_back(
          {ReadingNoteKind::kPenetrationExtra, std::string(text), 0, std::to_string(firstValue)});
    }
  } else if (ignoredEnd != 0) {
    notes.push_back({ReadingNoteKind::kValuesIgnored, Part(text, ignoredBegin, ignoredEnd),
                     ignoredBegin, "ignored"});
  }
  return notes;
}

}  // namespace armorchance
