#include "rules/tvk/calc_tvk.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/calculate.h"
#include "app/start_values.h"
#include "rules/average_rows.h"
#include "rules/tvk/tvk_chance.h"

namespace armorchance {
namespace {

// The chance function of each shell type index, 0 "AP" to 6 "HEAT".
constexpr RowChanceFunction kChanceOfShell[] = {TvkApChance,   TvkApChance,   TvkApbcChance,
                                                TvkApcrChance, TvkHvapChance, TvkApdsChance,
                                                TvkHeatChance};

CalculateInputs TvkStartInputs() {
  CalculateInputs in = StartInputs();
  in.gameIndex = kGameTvk;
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
    CalculateInputs in = TvkStartInputs();
    in.shellTypeIndex = shell;
    in.armorText[1] = "9+3";  // row 2, normal
    in.armorText[8] = "9+3";  // the cupola, normal
    Calculate(state, in);
    SCOPED_TRACE(shell);
    ExpectRow(state.ArmorTable[2], {0, 9, 12, 4});
    ExpectRow(state.ArmorTable[kCupolaRow], {0, 9, 3, 4});
    // The chance functions saw the table as it is left.
    EXPECT_EQ(*state.rowChance[2], kChanceOfShell[shell](state, 2));
    EXPECT_EQ(*state.rowChance[kCupolaRow], kChanceOfShell[shell](state, kCupolaRow));
  }
}

TEST(CalcTvkMergeTest, TheMergedCountsWeightBaseAndSum) {
  CalcState state;
  CalculateInputs in = TvkStartInputs();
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

// Each shell type index reaches its own function: on this table the six
// functions, with and without Deflection, give six different sets of row
// chances.
TEST(CalcTvkTest, EachShellTypeUsesItsFunction) {
  CalcState table;
  table.Penetration = 20;
  const ArmorRecord rows[] = {{0, 16, 0, 0}, {1, 17, 0, 0}, {2, 13, 0, 0}, {1, 19, 0, 0},
                              {0, 3, 0, 0},  {1, 8, 0, 0},  {2, 19, 0, 0}, {1, 3, 0, 0}};
  for (int row = 1; row <= 8; ++row) table.ArmorTable[static_cast<std::size_t>(row)] = rows[row - 1];

  std::vector<std::vector<double>> seen;
  for (int shell = 0; shell <= 6; ++shell) {
    std::vector<double> chances;
    for (bool deflection : {false, true}) {
      CalcState s = table;
      s.Deflection = deflection;
      CalcTvk(s, shell);
      for (int row = 1; row <= 8; ++row) {
        ASSERT_TRUE(s.rowChance[static_cast<std::size_t>(row)].has_value());
        const double chance = *s.rowChance[static_cast<std::size_t>(row)];
        EXPECT_EQ(chance, kChanceOfShell[shell](s, row)) << shell << " row " << row;
        chances.push_back(chance);
      }
    }
    seen.push_back(chances);
  }
  EXPECT_EQ(seen[0], seen[1]);  // "AP" and "APHE"
  for (std::size_t a = 1; a < seen.size(); ++a) {
    for (std::size_t b = a + 1; b < seen.size(); ++b) EXPECT_NE(seen[a], seen[b]) << a << " " << b;
  }
}

// Each 5/5r row is counted once by the sloped block (or "AP"'s normal block)
// and once by the round block, and at P = 100 every test passes.
TEST(CalcTvkTest, EightSlopedRoundedRowsAreCertain) {
  for (int shell = 0; shell <= 6; ++shell) {
    for (bool deflection : {false, true}) {
      CalcState state;
      state.Deflection = deflection;
      CalculateInputs in = TvkStartInputs();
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
  const double expected[] = {0, 24.0 / 36, 54.0 / 72, 12.0 / 36, 3.0 / 36, 3.0 / 36,
                             3.0 / 36, 3.0 / 36, 12.0 / 36};
  for (int row = 1; row <= 8; ++row) {
    ASSERT_TRUE(s.rowChance[static_cast<std::size_t>(row)].has_value()) << row;
    EXPECT_DOUBLE_EQ(*s.rowChance[static_cast<std::size_t>(row)], expected[row]) << row;
  }
  EXPECT_FALSE(s.rowChance[kCupolaRow].has_value());
}

}  // namespace
}  // namespace armorchance
