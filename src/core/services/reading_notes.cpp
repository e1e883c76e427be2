#include "services/reading_notes.h"

#include <cstdint>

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
  }
  return {};
}

std::vector<ReadingNote> ReadingNotes(std::string_view text, EntryRole role) {
  std::vector<ReadingNote> notes;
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

  const bool penetration = role == EntryRole::kPenetration;
  std::int32_t firstValue = 0;
  std::size_t ignoredBegin = 0;
  std::size_t ignoredEnd = 0;
  ForEachNumberRun(text, [&](const NumberRun& run) {
    const bool kept =
        run.field == RunField::kFirst || (!penetration && run.field == RunField::kSecond);
    if (kept) {
      if (!run.whole) {
        notes.push_back(
            {ReadingNoteKind::kNotAWholeNumber, Part(text, run.begin, run.end), run.begin, "0"});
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
