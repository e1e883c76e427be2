#include "rules/tvk/calc_tvk.h"

#include <gtest/gtest.h>

#include "evaluators.h"
#include "services/calculate.h"
#include "services/start_values.h"

namespace armorchance {
namespace {

using testing_support::kTvkEvaluator;

Target TvkStartInputs() {
  Target in = StartInputs();
  in.gameIndex = ItemIndex(Game::kTvk);
  return in;
}

void ExpectRow(const ArmorRecord& got, const ArmorRecord& expected) {
  EXPECT_EQ(got.Kind, expected.Kind);
  EXPECT_EQ(got.First, expected.First);
  EXPECT_EQ(got.Second, expected.Second);
  EXPECT_EQ(got.Marker, expected.Marker);
}

TEST(CalcTvkMergeTest, BoltedOnHitRowKeepsItsSum) {
  for (int shell = 0; shell <= 6; ++shell) {
    CalcState state;
    Target in = TvkStartInputs();
    in.shellTypeIndex = shell;
    in.armorText[1] = "9+3";  // row 2, normal
    in.armorText[8] = "9+3";  // the cupola, normal
    Calculate(state, in);
    SCOPED_TRACE(shell);
    ExpectRow(state.ArmorTable[2], {0, 9, 12, 4});
    ExpectRow(state.ArmorTable[kCupolaRow], {0, 9, 3, 4});
    // The chance functions saw the table as it is left.
    const RowChanceFunction chance = kTvkEvaluator.chanceOfShell[static_cast<std::size_t>(shell)];
    EXPECT_EQ(*state.rowChance[2], chance(state, 2));
    EXPECT_EQ(*state.rowChance[kCupolaRow], chance(state, kCupolaRow));
  }
}

TEST(CalcTvkMergeTest, TheMergedCountsWeightBaseAndSum) {
  CalcState state;
  Target in = TvkStartInputs();
  in.armorText[1] = "9+3";
  in.armorText[8] = "9+3";
  Calculate(state, in);
  // P = 8, "AP": 9 passes three opening tests, 12 two; the unmerged 3 would
  // count 33.
  EXPECT_DOUBLE_EQ(*state.rowChance[2] * 72, 3.0 / 3 + 2 * 5.0 / 3);
  EXPECT_DOUBLE_EQ(*state.rowChance[kCupolaRow] * 72, 3.0 / 3 + 33 * 5.0 / 3);
}

TEST(CalcTvkMergeTest, OnlyMarkerFourInHitRows) {
  CalcState state;
  state.Penetration = 10;
  state.ArmorTable[1] = {0, 5, 3, 0};
  state.ArmorTable[2] = {0, 5, 3, 2};
  state.ArmorTable[3] = {0, 5, 3, 3};
  state.ArmorTable[4] = {0, 5, 3, 4.5};
  state.ArmorTable[5] = {1, -3, 3, 4};  // merges to no second slot
  state.ArmorTable[8] = {2, 7, 7, 4};
  state.ArmorTable[0] = {0, 5, 3, 4};  // never a row of the calculation
  CalcTvk(state, 0);
  ExpectRow(state.ArmorTable[1], {0, 5, 3, 0});
  ExpectRow(state.ArmorTable[2], {0, 5, 3, 2});
  ExpectRow(state.ArmorTable[3], {0, 5, 3, 3});
  ExpectRow(state.ArmorTable[4], {0, 5, 3, 4.5});
  ExpectRow(state.ArmorTable[5], {1, -3, 0, 4});
  ExpectRow(state.ArmorTable[8], {2, 7, 14, 4});
  ExpectRow(state.ArmorTable[0], {0, 5, 3, 4});
  // One slot, every test passed, weighted as the base armor: 36 × 1/3 / 36.
  EXPECT_DOUBLE_EQ(*state.rowChance[5], 1.0 / 3);
}

// Each 5/5r row is counted once by the sloped block (or "AP"'s normal block)
// and once by the round block, and at P = 100 every test passes.
TEST(CalcTvkTest, EightSlopedRoundedRowsAreCertain) {
  for (int shell = 0; shell <= 6; ++shell) {
    for (bool deflection : {false, true}) {
      CalcState state;
      Target in = TvkStartInputs();
      in.deflection = deflection;
      in.shellTypeIndex = shell;
      in.penetrationText = "100";
      for (int i = 0; i < 8; ++i) {
        in.armorText[static_cast<std::size_t>(i)] = "5/5r";
        in.kindIndex[static_cast<std::size_t>(i)] = 1;
      }
      EXPECT_EQ(Calculate(state, in), "100.0%") << shell << (deflection ? " with Deflection" : "");
      EXPECT_EQ(state.ChancePercent, 100) << shell << (deflection ? " with Deflection" : "");
    }
  }
}

// The window's start values, row by row: "AP" counts the sloped rows with
// its normal block.
TEST(CalcTvkTest, StartValuesRowByRow) {
  CalcState s;
  Calculate(s, TvkStartInputs());
  EXPECT_EQ(s.ChancePercent, 30.208333333333325);
  const double expected[] = {0,        24.0 / 36, 54.0 / 72, 12.0 / 36, 3.0 / 36,
                             3.0 / 36, 3.0 / 36,  3.0 / 36,  12.0 / 36};
  for (int row = 1; row <= 8; ++row) {
    ASSERT_TRUE(s.rowChance[static_cast<std::size_t>(row)].has_value()) << row;
    EXPECT_DOUBLE_EQ(*s.rowChance[static_cast<std::size_t>(row)], expected[row]) << row;
  }
  EXPECT_FALSE(s.rowChance[kCupolaRow].has_value());
}

}  // namespace
}  // namespace armorchance
