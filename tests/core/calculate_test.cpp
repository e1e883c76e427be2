/*
 * Checks Calculate against the start values. One parametrized suite covers both games, every shell
 * type index and Deflection. Other tests check the exact ChancePercent, the armor table it fills,
 * the cupola's kind remapping and how the penetration text is read. They also cover game indices
 * outside the list, which leave the previous ChancePercent in place, leftover state, and shell or
 * kind indices that pick nothing.
 */
#include "services/calculate.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "rules/choices.h"
#include "services/start_values.h"

namespace armorchance {
namespace {

// One cell of the expected-results table: a game index, a shell type index, the Deflection flag
// and the text Calculate must return.
struct StartValuesCase {
  int game;
  int shell;
  bool deflection;
  const char* text;
};

// googletest calls this to name a failing case. It indexes kShellTypeNames with shell, so every
// instantiated case must keep shell inside 0 to 6.
void PrintTo(const StartValuesCase& c, std::ostream* os) {
  *os << kShellTypeNames[static_cast<std::size_t>(c.shell)]
      << (c.deflection ? " with Deflection" : "");
}

class StartValuesTest : public testing::TestWithParam<StartValuesCase> {};

// Only Deflection, game and shell type differ from the start inputs, so each case isolates one
// table cell.
TEST_P(StartValuesTest, ShowsTheTableCell) {
  const StartValuesCase& c = GetParam();
  CalcState state;
  Target in = StartInputs();
  in.deflection = c.deflection;
  in.gameIndex = c.game;
  in.shellTypeIndex = c.shell;
  EXPECT_EQ(Calculate(state, in), c.text) << kShellTypeNames[static_cast<std::size_t>(c.shell)]
                                          << (c.deflection ? " with Deflection" : "");
}

// Game 0, shells 0 to 6, first without Deflection and then with it. Indices 0 and 1 give the same
// text, and so do 3, 4 and 5.
INSTANTIATE_TEST_SUITE_P(
    Steelmarch, StartValuesTest,
    testing::Values(StartValuesCase{0, 0, false, "27.1%"}, StartValuesCase{0, 1, false, "27.1%"},
                    StartValuesCase{0, 2, false, "35.4%"}, StartValuesCase{0, 3, false, "20.8%"},
                    StartValuesCase{0, 4, false, "20.8%"}, StartValuesCase{0, 5, false, "20.8%"},
                    StartValuesCase{0, 6, false, "29.2%"}, StartValuesCase{0, 0, true, "18.8%"},
                    StartValuesCase{0, 1, true, "18.8%"}, StartValuesCase{0, 2, true, "22.9%"},
                    StartValuesCase{0, 3, true, "16.7%"}, StartValuesCase{0, 4, true, "16.7%"},
                    StartValuesCase{0, 5, true, "16.7%"}, StartValuesCase{0, 6, true, "21.9%"}));

// Under "TVK", Deflection has no effect on "HVAP" and "APDS".
INSTANTIATE_TEST_SUITE_P(
    Tvk, StartValuesTest,
    testing::Values(StartValuesCase{1, 0, false, "30.2%"}, StartValuesCase{1, 1, false, "30.2%"},
                    StartValuesCase{1, 2, false, "34.4%"}, StartValuesCase{1, 3, false, "25.7%"},
                    StartValuesCase{1, 4, false, "25.7%"}, StartValuesCase{1, 5, false, "25.7%"},
                    StartValuesCase{1, 6, false, "26.7%"}, StartValuesCase{1, 0, true, "13.2%"},
                    StartValuesCase{1, 1, true, "13.2%"}, StartValuesCase{1, 2, true, "17.4%"},
                    StartValuesCase{1, 3, true, "11.5%"}, StartValuesCase{1, 4, true, "25.7%"},
                    StartValuesCase{1, 5, true, "25.7%"}, StartValuesCase{1, 6, true, "13.2%"}));

// The text rounds ChancePercent to one decimal: 30.2083… gives "30.2%" and 13.1944… gives "13.2%".
// The doubles are compared exactly, so any change in summation order shows here.
TEST(CalculateTest, TvkStartValuesExactPercent) {
  Target in = StartInputs();
  in.gameIndex = ItemIndex(Game::kTvk);
  CalcState state;
  EXPECT_EQ(Calculate(state, in), "30.2%");
  EXPECT_EQ(state.ChancePercent, 30.208333333333325);
  in.deflection = true;
  EXPECT_EQ(Calculate(state, in), "13.2%");
  EXPECT_EQ(state.ChancePercent, 13.194444444444445);
}

TEST(CalculateTest, StartValuesExactPercentAndTable) {
  CalcState state;
  EXPECT_EQ(Calculate(state, StartInputs()), "27.1%");
  EXPECT_EQ(state.ChancePercent, 27.083333333333325);
  EXPECT_EQ(state.Penetration, 8);
  // Rows 0 and 9 stay all zero at the start values. Only row 2 carries a nonzero Marker.
  const ArmorRecord expected[kArmorRows] = {{0, 0, 0, 0}, {2, 5, 0, 0}, {0, 5, 5, 2}, {2, 7, 0, 0},
                                            {1, 9, 0, 0}, {1, 9, 0, 0}, {1, 9, 0, 0}, {1, 9, 0, 0},
                                            {1, 8, 0, 0}, {0, 0, 0, 0}};
  for (int row = 0; row < kArmorRows; ++row) {
    const ArmorRecord& got = state.ArmorTable[static_cast<std::size_t>(row)];
    EXPECT_EQ(got.Kind, expected[row].Kind) << row;
    EXPECT_EQ(got.First, expected[row].First) << row;
    EXPECT_EQ(got.Second, expected[row].Second) << row;
    EXPECT_EQ(got.Marker, expected[row].Marker) << row;
  }
}

TEST(CalculateTest, CupolaRoundIsKindTwo) {
  CalcState state;
  Target in = StartInputs();
  // Input slot 8 feeds kCupolaRow. Its kind index 1 is stored as Kind 2, and the extra armor
  // lowers the result from 27.1% to 26.5%.
  in.armorText[8] = "6";
  in.kindIndex[8] = 1;
  EXPECT_EQ(Calculate(state, in), "26.5%");
  EXPECT_EQ(state.ArmorTable[kCupolaRow].Kind, 2);
  EXPECT_EQ(state.ArmorTable[kCupolaRow].First, 6);
  // A hit row's kind index is never remapped.
  EXPECT_EQ(state.ArmorTable[4].Kind, 1);
}

// Only leading digits count. "12+3" reads as 12. A leading space, a decimal point or an empty text
// reads as 0, which gives "0.0%".
TEST(CalculateTest, PenetrationTakesTheFirstValueOnly) {
  struct {
    const char* text;
    double penetration;
    const char* result;
  } const cases[] = {{"12+3", 12, "72.9%"}, {"8r", 8, "27.1%"}, {"8/9", 8, "27.1%"},
                     {" 8", 0, "0.0%"},     {"8.5", 0, "0.0%"}, {"", 0, "0.0%"}};
  for (const auto& c : cases) {
    CalcState state;
    Target in = StartInputs();
    in.penetrationText = c.text;
    EXPECT_EQ(Calculate(state, in), c.result) << '"' << c.text << '"';
    EXPECT_EQ(state.Penetration, c.penetration) << '"' << c.text << '"';
  }
}

// With a game index outside 0 to 1, the text is made from whatever ChancePercent already holds:
// 12.34 is shown as "12.3%".
TEST(CalculateTest, NoGameShowsThePreviousResultAgain) {
  for (int game : {2, -1, INT_MIN, INT_MAX}) {
    CalcState state;
    state.ChancePercent = 12.34;
    Target in = StartInputs();
    in.gameIndex = game;
    EXPECT_EQ(Calculate(state, in), "12.3%") << game;
    // The table and penetration are still filled from the inputs.
    EXPECT_EQ(state.ArmorTable[2].Marker, 2);
    EXPECT_EQ(state.Penetration, 8);
  }
  // A default CalcState formats as "0.0%", so an unknown game never shows a figure that was not
  // computed.
  CalcState fresh;
  Target in = StartInputs();
  in.gameIndex = 7;
  EXPECT_EQ(Calculate(fresh, in), "0.0%");
}

// Stale rows and penetration are overwritten before they are read, so the result matches a fresh
// state.
TEST(CalculateTest, EarlierTableNeverChangesTheResult) {
  CalcState state;
  for (ArmorRecord& r : state.ArmorTable) r = {1, -7, 99, 4};
  state.Penetration = 1000;
  EXPECT_EQ(Calculate(state, StartInputs()), "27.1%");
  EXPECT_EQ(state.ArmorTable[0].First, 0);
  EXPECT_EQ(state.ArmorTable[kCupolaRow].Second, 0);
}

// Any shell type index outside 0 to 6 gives "0.0%" under both games.
TEST(CalculateTest, AnyIndexIsAccepted) {
  for (int index : {-1, 7, INT_MIN, INT_MAX}) {
    for (int game : {ItemIndex(Game::kSteelmarch), ItemIndex(Game::kTvk)}) {
      CalcState state;
      Target in = StartInputs();
      in.gameIndex = game;
      in.shellTypeIndex = index;
      EXPECT_EQ(Calculate(state, in), "0.0%") << index;  // no shell type selected
    }
  }
  for (int index : {-1, 3, 7, INT_MIN, INT_MAX}) {
    CalcState state;
    Target in = StartInputs();
    in.kindIndex.fill(index);
    in.penetrationText = "100";
    // No ladder serves these kinds: every row keeps its opening tests, 3/36.
    EXPECT_EQ(Calculate(state, in), "8.3%") << index;
    // An unknown kind index is stored unchanged as a double, in hit rows and in the cupola row
    // alike.
    EXPECT_EQ(state.ArmorTable[1].Kind, static_cast<double>(index));
    // The cupola's item 1 is round; no other index is remapped.
    EXPECT_EQ(state.ArmorTable[kCupolaRow].Kind, static_cast<double>(index));
  }
}

}  // namespace
}  // namespace armorchance
