/*
 * Checks ReadingNotes, which lists for an entry and its role each run read other than as typed,
 * with its kind, offset, text and what it is read as. A fixed table compares the rendered notes.
 * Each note's claim is then tested against ParseArmorEntry by mending, cutting or trimming the
 * text and parsing again, on the shared cases and on random texts. Finally entries are assembled
 * from known runs and gaps, so the exact notes each must draw can be predicted.
 */
#include "services/reading_notes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "armor/parse_armor_entry.h"
#include "armor_entry_cases.h"

namespace armorchance {
namespace {

// A note in one line: kind, the text it is about, what it is read as.
std::string Written(const std::vector<ReadingNote>& notes) {
  std::string out;
  for (const ReadingNote& n : notes) {
    // Notes are joined by " | "; no notes give "", as the table's empty expectations need.
    if (!out.empty()) out += " | ";
    out += std::string(ReadingNoteKindName(n.kind)) + " \"" + n.text + "\" -> " + n.readAs;
  }
  return out;
}

struct NotesCase {
  std::string text;
  EntryRole role;
  std::string notes;  // as Written gives them; empty for none
};

// Lets gtest show a failing case as its text and role.
void PrintTo(const NotesCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" as " << (c.role == EntryRole::kArmor ? "armor" : "penetration");
}

constexpr EntryRole kArmor = EntryRole::kArmor;
constexpr EntryRole kPen = EntryRole::kPenetration;

class ReadingNotesTest : public testing::TestWithParam<NotesCase> {};

TEST_P(ReadingNotesTest, SaysWhatWasReadOtherwise) {
  const NotesCase& c = GetParam();
  EXPECT_EQ(Written(ReadingNotes(c.text, c.role)), c.notes) << '"' << c.text << '"';
}

// Role matters: " 0/7" as armor draws leading-blank, since the blank empties a second value of 7,
// but as penetration draws nothing, since only the first value counts and it is 0 either way.
INSTANTIATE_TEST_SUITE_P(
    Entries, ReadingNotesTest,
    testing::Values(
        // What players type on purpose draws nothing.
        NotesCase{"5/5", kArmor, ""}, NotesCase{"5 5", kArmor, ""}, NotesCase{"5x5", kArmor, ""},
        NotesCase{"9+3", kArmor, ""}, NotesCase{"5/5r", kArmor, ""}, NotesCase{";5", kArmor, ""},
        NotesCase{";5.5", kPen, ""}, NotesCase{"", kArmor, ""}, NotesCase{"0", kArmor, ""},
        NotesCase{"-12", kArmor, ""}, NotesCase{"5 ", kArmor, ""}, NotesCase{"12", kPen, ""},
        NotesCase{"2147483647", kArmor, ""}, NotesCase{"-2147483648", kPen, ""},
        // Runs that are no whole number of the 32-bit range.
        NotesCase{"5.5", kArmor, "not-a-whole-number \"5.5\" -> 0"},
        NotesCase{"-", kArmor, "not-a-whole-number \"-\" -> 0"},
        NotesCase{"1-2", kPen, "not-a-whole-number \"1-2\" -> 0"},
        NotesCase{"99999999999", kArmor, "out-of-range \"99999999999\" -> 0"},
        NotesCase{"2147483648", kArmor, "out-of-range \"2147483648\" -> 0"},
        NotesCase{"abc", kArmor, "no-digit \"abc\" -> 0"},
        NotesCase{"n/a", kPen, "no-digit \"n/a\" -> 0"}, NotesCase{"rr", kArmor, ""},
        NotesCase{"\uFF11\uFF12", kArmor, "full-width-digits \"\uFF11\uFF12\" -> a separator"},
        NotesCase{"5/\uFF15", kArmor, "full-width-digits \"\uFF15\" -> a separator"},
        NotesCase{"5+5.5", kArmor, "not-a-whole-number \"5.5\" -> 0"},
        NotesCase{".5/7.", kArmor,
                  "not-a-whole-number \".5\" -> 0 | not-a-whole-number \"7.\" -> 0"},
        // A leading blank empties an entry that would read a value.
        NotesCase{" 12", kPen, "leading-blank \" 12\" -> empty"},
        NotesCase{"  5/5r", kArmor, "leading-blank \"  5/5r\" -> empty"},
        NotesCase{" 0/7", kArmor, "leading-blank \" 0/7\" -> empty"}, NotesCase{" 0/7", kPen, ""},
        NotesCase{" ", kArmor, ""}, NotesCase{" 0", kArmor, ""}, NotesCase{" ;5", kArmor, ""},
        NotesCase{" 5.5", kArmor, ""},
        // Values beyond the second.
        NotesCase{"5/5/5", kArmor, "values-ignored \"5\" -> ignored"},
        NotesCase{"1/2/3.3/4+", kArmor, "values-ignored \"3.3/4\" -> ignored"},
        // The penetration keeps its first value only.
        NotesCase{"12+3", kPen, "penetration-extra \"12+3\" -> 12"},
        NotesCase{"8r", kPen, "penetration-extra \"8r\" -> 8"},
        NotesCase{"8/9", kPen, "penetration-extra \"8/9\" -> 8"},
        NotesCase{"5.5/9", kPen,
                  "not-a-whole-number \"5.5\" -> 0 | penetration-extra \"5.5/9\" -> 0"}));

// What a note claims, checked against the parser itself: the noted run is
// what keeps a field at 0, the ignored values change nothing, and the
// leading blank is what empties the entry.
struct Reading {
  // Defaulted equality compares all three fields, which the leading-blank check at 406 uses
  // against an all-zero reading.
  double first = 0, second = 0, marker = 0;
  bool operator==(const Reading&) const = default;
};

Reading Parse(std::string_view text) {
  Reading r;
  ParseArmorEntry(text, r.first, r.second, r.marker);
  return r;
}

void ExpectNotesHoldForParser(const std::string& text, EntryRole role) {
  const Reading read = Parse(text);
  for (const ReadingNote& n : ReadingNotes(text, role)) {
    SCOPED_TRACE('"' + text + "\": " + std::string(ReadingNoteKindName(n.kind)) + " \"" + n.text +
                 '"');
    // Each kind's claim is checked by changing the text and parsing again.
    switch (n.kind) {
      case ReadingNoteKind::kNotAWholeNumber:
      case ReadingNoteKind::kOutOfRange: {
        const std::size_t at = n.offset;
        // The offset must point at the noted text, or the mending below would change other bytes;
        // ASSERT ends the check of every later note for this text.
        ASSERT_EQ(text.substr(at, n.text.size()), n.text);
        std::string mended = text;
        mended.replace(at, n.text.size(), "7");
        const Reading after = Parse(mended);
        // Replacing the noted run with "7" must turn a zero field into 7, so the run is what kept
        // it at zero: "1-2" becomes "7" and first goes from 0 to 7.
        EXPECT_TRUE((read.first == 0 && after.first == 7) ||
                    (read.second == 0 && after.second == 7));
        break;
      }
      case ReadingNoteKind::kValuesIgnored: {
        const std::size_t at = n.offset;
        ASSERT_EQ(text.substr(at, n.text.size()), n.text);
        std::string cut = text;
        // Erasing the ignored values must leave both values unchanged: "5/5/5" cut to "5/5/" still
        // reads 5 and 5.
        cut.erase(at, n.text.size());
        EXPECT_EQ(Parse(cut).first, read.first);
        EXPECT_EQ(Parse(cut).second, read.second);
        break;
      }
      case ReadingNoteKind::kLeadingBlank: {
        // The blank must empty the entry entirely, yet trimming it must give a nonzero first
        // value, or for armor a nonzero second; that is why " 0/7" is noted for armor only.
        EXPECT_EQ(read, Reading{});
        const Reading trimmed = Parse(text.substr(text.find_first_not_of(' ')));
        EXPECT_TRUE(trimmed.first != 0 || (role == kArmor && trimmed.second != 0));
        break;
      }
      case ReadingNoteKind::kPenetrationExtra:
        // Only penetration draws this note; it covers the whole text and reports the first value
        // as an integer, as "12+3" gives 12.
        EXPECT_EQ(role, kPen);
        EXPECT_EQ(n.readAs, std::to_string(static_cast<long long>(read.first)));
        EXPECT_EQ(n.text, text);
        break;
      case ReadingNoteKind::kNoDigit:
        EXPECT_EQ(read.first, 0);
        EXPECT_EQ(read.second, 0);
        break;
      case ReadingNoteKind::kFullWidthDigits:
        // Only the note's position is checked here.
        EXPECT_EQ(text.substr(n.offset, n.text.size()), n.text);
        break;
    }
  }
}

TEST(ReadingNotesAgreement, HoldOnTheParsersTable) {
  for (const testing_support::EntryCase& c : testing_support::kArmorEntryCases) {
    ExpectNotesHoldForParser(c.text, kArmor);
    ExpectNotesHoldForParser(c.text, kPen);
  }
}

TEST(ReadingNotesAgreement, HoldOnRandomTexts) {
  // Seeded so every run sees the same texts; the space appears twice to make blanks likelier, and
  // since picks take single bytes, the two-byte UTF-8 character at the end can appear broken in
  // half.
  std::mt19937 rng(1811);
  const std::string alphabet = "0123456789-.  /+rRx;,e\xC3\x97";
  for (int i = 0; i < 20000; ++i) {
    std::string text(std::uniform_int_distribution<int>(0, 12)(rng), ' ');
    for (char& c : text)
      c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
    ExpectNotesHoldForParser(text, kArmor);
    ExpectNotesHoldForParser(text, kPen);
  }
}

// Entries built from known pieces, so that which notes each must draw is
// known from how it was built: a note missed or a note too many shows.
struct Piece {
  const char* text;
  bool whole;
};
// whole is true only for runs that are whole numbers in the 32-bit range; 477 tells the one
// too-large run from the others.
constexpr Piece kRuns[] = {
    {"0", true},    {"5", true},  {"007", true},  {"-3", true},           {"2147483647", true},
    {"5.5", false}, {"-", false}, {"1-2", false}, {"99999999999", false}, {".5", false}};
// Gaps holding '+', 'r' or 'R' set the marker, which by itself draws penetration-extra.
constexpr const char* kGaps[] = {"/", " ", "+", "r", "x", ",", "R", "e", "\xC3\x97", " + "};

TEST(ReadingNotesAgreement, FindEveryNoteInBuiltEntries) {
  std::mt19937 rng(77);
  auto pick = [&rng](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  for (int i = 0; i < 20000; ++i) {
    const std::size_t runCount = 1 + pick(4);
    std::string text;
    bool marker = false;
    std::vector<std::string> armorNotes, penNotes;
    std::string ignored;
    std::string firstValue = "0";
    for (std::size_t r = 0; r < runCount; ++r) {
      if (r > 0) {
        const std::string gap = kGaps[pick(std::size(kGaps))];
        marker = marker || gap.find_first_of("+rR") != std::string::npos;
        // Values from the third run on are ignored for armor, with the gaps between them but not
        // the gap before the third: runs 1, 2, 3.3, 4 joined by "/" give "3.3/4".
        if (r >= 2 && !ignored.empty()) ignored += gap;
        text += gap;
      }
      const Piece run = kRuns[pick(std::size(kRuns))];
      const std::string kind =
          std::string_view(run.text) == "99999999999" ? "out-of-range" : "not-a-whole-number";
      const std::string note = kind + " \"" + run.text + "\" -> 0";
      // stoll normalises the text, so "007" is expected as 7; a first run that is not whole leaves
      // "0".
      if (r == 0 && run.whole) firstValue = std::to_string(std::stoll(run.text));
      // Armor reads two values and penetration one, so only runs among those draw a note;
      // values-ignored comes after them, at 491.
      if (r < 2 && !run.whole) armorNotes.push_back(note);
      if (r == 0 && !run.whole) penNotes.push_back(note);
      if (r >= 2) ignored += run.text;
      text += run.text;
    }
    // Half the entries end with a gap, which is never part of the ignored values.
    if (pick(2) == 0) {
      const std::string tail = kGaps[pick(std::size(kGaps))];
      marker = marker || tail.find_first_of("+rR") != std::string::npos;
      text += tail;
    }
    if (!ignored.empty()) armorNotes.push_back("values-ignored \"" + ignored + "\" -> ignored");
    // Penetration notes any second run or marker and reports the first value, e.g. "8r" -> 8.
    if (runCount > 1 || marker)
      penNotes.push_back("penetration-extra \"" + text + "\" -> " + firstValue);
    auto joined = [](const std::vector<std::string>& v) {
      std::string out;
      for (const std::string& s : v) out += (out.empty() ? "" : " | ") + s;
      return out;
    };
    // ASSERT stops at the first wrong text instead of reporting thousands of failures.
    ASSERT_EQ(Written(ReadingNotes(text, kArmor)), joined(armorNotes)) << '"' << text << '"';
    ASSERT_EQ(Written(ReadingNotes(text, kPen)), joined(penNotes)) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace armorchance
