/*
 * Checks the Steelmarch row-chance functions against hand-counted rows, and checks the full
 * CalcSteelmarch pass against per-row results. Each parameterized case builds a CalcState around
 * one row with StateWith and calls its chance function on kTestRow. It then compares InCounts of
 * that chance with the case's counts and holds the chance inside 0 to 1. Two plain tests cover
 * what that shape cannot: a count that is not whole, and the whole window of rows 1 to 8 with its
 * overall percentage.
 */
#include "rules/steelmarch/steelmarch_chance.h"

#include <gtest/gtest.h>

#include <ostream>

#include "row_fixture.h"
#include "rules/average_rows.h"
#include "rules/steelmarch/calc_steelmarch.h"

namespace armorchance {
namespace {

using testing_support::InCounts;
using testing_support::kTestRow;
using testing_support::RowUnderTest;
using testing_support::StateWith;

struct ChanceCase {
  const char* name;
  // Any of the four Steelmarch chance functions; the case name says which shell type it exercises.
  RowChanceFunction chance;
  RowUnderTest input;
  double counts;  // the row total the chance stands for
};

// Lets gtest name a failing parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const ChanceCase& c, std::ostream* os) { *os << c.name; }

class SteelmarchChanceTest : public testing::TestWithParam<ChanceCase> {};

TEST_P(SteelmarchChanceTest, CountsTheRow) {
  const ChanceCase& c = GetParam();
  const CalcState s = StateWith(c.input);
  const double chance = c.chance(s, kTestRow);
  EXPECT_DOUBLE_EQ(InCounts(chance, c.input.row), c.counts);
  EXPECT_GE(chance, 0);
  EXPECT_LE(chance, 1);
}

// Rows are Kind, First, Second, Marker.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, SteelmarchChanceTest,
    testing::Values(
        ChanceCase{"ApEveryTestHolds", SteelmarchApChance, {10, {0, 5, 0, 0}}, 36},
        ChanceCase{"ApNoTestHolds", SteelmarchApChance, {10, {0, 30, 0, 0}}, 0},
        // The second slot gains steps 4, 3 and 2 through A <= P/2.
        ChanceCase{"ApSecondSlotThroughA", SteelmarchApChance, {10, {0, 5, 30, 0}}, 54},
        ChanceCase{"ApRound", SteelmarchApChance, {10, {2, 5, 30, 0}}, 48},
        ChanceCase{"ApRoundDeflection", SteelmarchApChance, {10, {2, 5, 30, 0}, true}, 39},
        ChanceCase{"ApBoltedOnAddOnOnly", SteelmarchApChance, {10, {0, 30, 5, 4}}, 60},
        ChanceCase{"ApBoltedOnBoth", SteelmarchApChance, {10, {0, 5, 5, 4}}, 72},
        ChanceCase{"ApbcSmallArmor", SteelmarchApbcChance, {20, {0, 1, 0, 0}}, 36},
        // Step 0 has no test: at most 30 under Deflection.
        ChanceCase{"ApbcDeflection", SteelmarchApbcChance, {20, {0, 1, 0, 0}, true}, 30},
        ChanceCase{"ApbcSlopedStep6", SteelmarchApbcChance, {10, {1, 11, 0, 0}}, 6},
        ChanceCase{"ApbcNormalNoStep6", SteelmarchApbcChance, {10, {0, 11, 0, 0}}, 3},
        ChanceCase{"ApcrSloped", SteelmarchApcrChance, {20, {1, 2, 0, 0}}, 36},
        ChanceCase{"ApcrSlopedDeflection", SteelmarchApcrChance, {20, {1, 2, 0, 0}, true}, 36},
        // Step 0 through v <= P/10.
        ChanceCase{"HeatStep0", SteelmarchHeatChance, {20, {0, 2, 0, 0}, true}, 36},
        ChanceCase{"HeatAboveStep0", SteelmarchHeatChance, {20, {0, 3, 0, 0}, true}, 30},
        ChanceCase{"ZeroPenetrationZeroArmor", SteelmarchApChance, {0, {0, 0, 0, 0}}, 36},
        ChanceCase{"ZeroPenetrationOneArmor", SteelmarchApChance, {0, {0, 1, 0, 0}}, 1},
        // A Kind outside 0 to 2 runs no ladder: only the opening tests count.
        ChanceCase{"ApNoKind", SteelmarchApChance, {10, {-1, 5, 0, 0}}, 3},
        ChanceCase{"ApbcNoKind", SteelmarchApbcChance, {10, {-1, 5, 0, 0}}, 3},
        ChanceCase{"ApcrNoKind", SteelmarchApcrChance, {10, {3, 5, 0, 0}}, 3},
        ChanceCase{"HeatNoKind", SteelmarchHeatChance, {10, {0.5, 5, 0, 0}}, 3},
        // "r" plays no part in the first game.
        ChanceCase{"RoundedLikePlain", SteelmarchApChance, {8, {0, 5, 5, 2}}, 48},
        ChanceCase{"NegativeSecondCounts", SteelmarchApChance, {10, {0, 30, -3, 0}}, 36},
        ChanceCase{
            "ExtremeValues", SteelmarchApChance, {2147483647, {0, -2147483648.0, 0, 0}}, 36}));

TEST(SteelmarchChanceTest, BoltedOnWeightsAreNotWhole) {
  // Two opening tests pass for the base armor, none for the add-on.
  CalcState s = StateWith({10, {0, 13, 30, 4}});
  const double chance = SteelmarchApChance(s, kTestRow);
  // The product is compared directly instead of through InCounts because the passing tests are
  // weighted for bolted-on armor: 72 times the chance comes to 2/3, not a whole count.
  EXPECT_DOUBLE_EQ(chance * 72, 2.0 / 3);
}

// The window's start values, row by row.
TEST(CalcSteelmarchTest, StartValuesRowByRow) {
  CalcState s;
  s.Penetration = 8;
  s.ArmorTable[1] = {2, 5, 0, 0};
  s.ArmorTable[2] = {0, 5, 5, 2};
  s.ArmorTable[3] = {2, 7, 0, 0};
  // Each of rows 4 to 7 is expected to count 3 of 36.
  for (int row = 4; row <= 7; ++row) s.ArmorTable[static_cast<std::size_t>(row)] = {1, 9, 0, 0};
  s.ArmorTable[8] = {1, 8, 0, 0};
  // Row 2 is the same {0, 5, 5, 2} row at penetration 8 as the RoundedLikePlain case, so its 48/72
  // here must agree with that case's 48.
  CalcSteelmarch(s, 0);
  // Exact equality pins the last bits: the expected row chances below sum to about 2.1667, and
  // 2.1667 / 8 × 100 ≈ 27.083, so any change in how the rows are summed or scaled shows in the
  // final digits.
  EXPECT_EQ(s.ChancePercent, 27.083333333333325);
  // Index 0 is only a placeholder, since the loop checks rows 1 to 8.
  const double expected[] = {0,        18.0 / 36, 48.0 / 72, 12.0 / 36, 3.0 / 36,
                             3.0 / 36, 3.0 / 36,  3.0 / 36,  12.0 / 36};
  for (int row = 1; row <= 8; ++row) {
    ASSERT_TRUE(s.rowChance[static_cast<std::size_t>(row)].has_value()) << row;
    EXPECT_DOUBLE_EQ(*s.rowChance[static_cast<std::size_t>(row)], expected[row]) << row;
  }
  // The cupola row is set by nothing above and must stay without a value after the pass.
  EXPECT_FALSE(s.rowChance[kCupolaRow].has_value());
}

}  // namespace
}  // namespace armorchance
