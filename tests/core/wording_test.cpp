// The wording both front ends show: each reading note in full (the command
// line) and short (the page), and how the rows were blended.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "armor/input_rows.h"
#include "rules/calc_state.h"
#include "services/blend_wording.h"
#include "services/breakdown.h"
#include "services/calculate.h"
#include "services/hits.h"
#include "services/hits_wording.h"
#include "services/note_wording.h"
#include "services/reading_notes.h"
#include "services/start_values.h"

namespace armorchance {
namespace {

// The full sentence of every kind is the command line's, in its golden
// notes; the page's short one is held here, with what it is read as.
struct WordingCase {
  std::string text;
  EntryRole role;
  std::string brief;
};

void PrintTo(const WordingCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class NoteWordingTest : public testing::TestWithParam<WordingCase> {};

TEST_P(NoteWordingTest, SaysEachNoteShort) {
  const WordingCase& c = GetParam();
  const std::vector<ReadingNote> notes = ReadingNotes(c.text, c.role);
  ASSERT_FALSE(notes.empty()) << c.text;
  EXPECT_EQ(ShortNoteSentence(notes[0]), c.brief);
  // The full sentence quotes the text as it is given and ends the sentence.
  const std::string full = NoteSentence(notes[0], "<" + notes[0].text + ">");
  EXPECT_EQ(full.rfind("<" + notes[0].text + "> ", 0), 0u) << full;
  EXPECT_EQ(full.back(), '.') << full;
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, NoteWordingTest,
    testing::Values(
        WordingCase{"5.5", EntryRole::kArmor, "\u201C5.5\u201D is read as 0: not a whole number."},
        WordingCase{" 12", EntryRole::kPenetration,
                    "\u201C 12\u201D is read as empty: a leading blank empties the entry."},
        WordingCase{"5/6/7", EntryRole::kArmor,
                    "\u201C7\u201D is read as ignored: values after the second are ignored."},
        WordingCase{
            "12+3", EntryRole::kPenetration,
            "\u201C12+3\u201D is read as 12: only the first value of a penetration counts."},
        WordingCase{"2147483648", EntryRole::kArmor,
                    "\u201C2147483648\u201D is read as 0: outside -2147483648 to 2147483647."},
        WordingCase{"abc", EntryRole::kPenetration,
                    "\u201C"
                    "abc\u201D is read as 0: it holds no digit."},
        WordingCase{"\uFF11\uFF12", EntryRole::kArmor,
                    "\u201C\uFF11\uFF12\u201D is read as a separator: full-width digits are not "
                    "read as digits."}));

TEST(NoteWordingTest, NamesTheEntry) {
  EXPECT_EQ(NoteSubject(EntryRole::kPenetration, 0), "the penetration");
  EXPECT_EQ(NoteSubject(EntryRole::kArmor, 0), "the row labelled 10");
  EXPECT_EQ(NoteSubject(EntryRole::kArmor, kCupolaInput - 1), "the row labelled 2");
  EXPECT_EQ(NoteSubject(EntryRole::kArmor, kCupolaInput), "the cupola");
}

// Row "10", a middle row and the cupola of a calculation with the cupola's
// armor as given: their weights, notes and chances as the page shows them.
struct BlendCase {
  const char* cupolaArmor;
  const char* rowTenNote;
  const char* cupolaNote;
  const char* cupolaShown;  // the cupola's chance on the page
  const char* rowTenShare;
  const char* cupolaShare;
  bool blended;
};

void PrintTo(const BlendCase& c, std::ostream* os) { *os << "cupola " << c.cupolaArmor; }

class BlendWordingTest : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendWordingTest, SaysHowRowTenAndTheCupolaCount) {
  const BlendCase& c = GetParam();
  Target t = StartInputs();
  t.armorText[kCupolaInput] = c.cupolaArmor;
  CalcState state;
  Calculate(state, t);
  const Breakdown b = BreakdownOf(state);
  const RowBreakdown& ten = b.rows[0];
  const RowBreakdown& cupola = b.rows[kCupolaInput];
  EXPECT_EQ(RowBlendNote(ten), c.rowTenNote);
  EXPECT_EQ(RowBlendNote(cupola), c.cupolaNote);
  EXPECT_EQ(RowBlendNote(b.rows[1]), "");
  EXPECT_EQ(WeightShare(ten.weight), c.rowTenShare);
  EXPECT_EQ(WeightShare(cupola.weight), c.cupolaShare);
  EXPECT_EQ(WeightShare(b.rows[1].weight), "1");
  EXPECT_EQ(RowChanceShortText(cupola), c.cupolaShown);
  // A hit row shows its chance in the result's format, as the breakdown does.
  EXPECT_EQ(RowChanceShortText(ten), RowChanceText(ten));
  EXPECT_EQ(BlendSentence(b.hasCupola),
            c.blended ? "Row 10 counts 0.7 and the cupola 0.3 of their place in the mean of the "
                        "eight hit rows."
                      : "No cupola (armor 0 or less): row 10 counts whole in the mean of the "
                        "eight hit rows.");
}

INSTANTIATE_TEST_SUITE_P(Cupolas, BlendWordingTest,
                         testing::Values(BlendCase{"0", "weight 1: no cupola",
                                                   "not counted: no cupola (armor 0 or less)",
                                                   "not counted", "1", "0", false},
                                         BlendCase{"6", "weight 0.7, blended with the cupola's 0.3",
                                                   "weight 0.3, blended with row 10's 0.7", "50.0%",
                                                   "0.7", "0.3", true}));

TEST(BlendWordingTest, MarksARowWithNoChance) {
  RowBreakdown none;
  EXPECT_EQ(RowChanceText(none), "-");
  EXPECT_EQ(RowChanceShortText(none), "-");
}

TEST(HitsWordingTest, NamesEachThresholdAndCount) {
  EXPECT_EQ(HitsThresholdText(kHitsThresholds[1]), "90%");
  EXPECT_EQ(HitsNeededText(1), "1 hit");
  EXPECT_EQ(HitsNeededText(2), "2 hits");
  EXPECT_EQ(HitsNeededText(kMaxHits), "1000 hits");
  EXPECT_EQ(HitsNeededText(std::nullopt), "over 1000");
}

// A table's cell keeps to the column: "-" stands for "over 1000".
TEST(HitsWordingTest, CellGivesEachThresholdInOrder) {
  EXPECT_EQ(HitsNeededCellHeading(), "hits 50/90/99");
  EXPECT_EQ(HitsNeededCell(HitsNeededOf(27.08)), "3/8/15");
  EXPECT_EQ(HitsNeededCell(HitsNeededOf(0)), "-/-/-");
  EXPECT_EQ(HitsNeededCell({1, std::nullopt, kMaxHits}), "1/-/1000");
}

}  // namespace
}  // namespace armorchance
