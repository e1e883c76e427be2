// Both games average the rows the same way: every case runs under each
// game's evaluator.

#include "rules/average_rows.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>

#include "app/calculate.h"
#include "rules/choices.h"
#include "rules/steelmarch/calc_steelmarch.h"
#include "rules/tvk/calc_tvk.h"

namespace armorchance {
namespace {

// Holds a game's name, which becomes the instance's test-name suffix, and its evaluator, which
// fills ChancePercent and rowChance of the state for a shell type index.
struct Evaluator {
  std::string_view game;
  void (*calc)(CalcState& state, int shellTypeIndex);
};

constexpr Evaluator kEvaluators[] = {
    {kGameNames[kGameSteelmarch], CalcSteelmarch},
    {kGameNames[kGameTvk], CalcTvk},
};

class AverageRowsTest : public testing::TestWithParam<Evaluator> {
 protected:
  // Every hit row holds armor 0, which every test passes: row chance 1.
  void SetUp() override {
    s.Penetration = 10;
    for (int row = 1; row <= 8; ++row) s.ArmorTable[static_cast<std::size_t>(row)] = {0, 0, 0, 0};
  }
  void Calc(int shellTypeIndex) { GetParam().calc(s, shellTypeIndex); }

  CalcState s;
};

TEST_P(AverageRowsTest, EveryRowCertainIsExactlyHundred) {
  for (int shell = 0; shell < kShellTypeCount; ++shell) {
    Calc(shell);
    EXPECT_EQ(s.ChancePercent, 100) << kShellTypeNames[static_cast<std::size_t>(shell)];
  }
  s.ArmorTable[kCupolaRow] = {0, 1, 0, 0};  // a certain cupola: 0.7 + 0.3 is a whole row
  for (int shell = 0; shell < kShellTypeCount; ++shell) {
    Calc(shell);
    EXPECT_EQ(s.ChancePercent, 100) << kShellTypeNames[static_cast<std::size_t>(shell)];
  }
}

TEST_P(AverageRowsTest, OnlyRowOneBlendsWithTheCupola) {
  for (int row = 2; row <= 8; ++row) s.ArmorTable[static_cast<std::size_t>(row)] = {0, 99, 0, 0};
  s.ArmorTable[kCupolaRow] = {0, 99, 0, 0};  // cupola with armor, row chance 0
  Calc(0);
  // Only row 1 passes, blended as 0.7 × 1 + 0.3 × 0 = 0.7; over eight rows that is 0.7 / 8 =
  // 8.75%.
  EXPECT_EQ(s.ChancePercent, 8.75);
  ASSERT_TRUE(s.rowChance[kCupolaRow].has_value());
  EXPECT_EQ(*s.rowChance[kCupolaRow], 0);
}

// A cupola row whose First is zero or negative counts as no cupola, even with Second at 99: every
// row stays certain and the cupola gets no row chance.
TEST_P(AverageRowsTest, NoCupolaWithoutPositiveFirst) {
  for (double first : {0.0, -5.0}) {
    s.ArmorTable[kCupolaRow] = {2, first, 99, 4};
    for (int shell = 0; shell < kShellTypeCount; ++shell) {
      Calc(shell);
      EXPECT_EQ(s.ChancePercent, 100) << first << " " << shell;
      EXPECT_FALSE(s.rowChance[kCupolaRow].has_value());
    }
  }
}

TEST_P(AverageRowsTest, NoShellTypeGivesZero) {
  for (double cupola : {0.0, 5.0}) {
    s.ArmorTable[kCupolaRow] = {0, cupola, 0, 0};
    // These are indexes just outside the range and both int extremes.
    for (int shell : {-1, kShellTypeCount, INT_MIN, INT_MAX}) {
      // Setting 55 first shows that the evaluator writes 0 itself rather than leaving a zero that
      // was already there.
      s.ChancePercent = 55;
      Calc(shell);
      EXPECT_EQ(s.ChancePercent, 0) << shell;
      for (const auto& c : s.rowChance) EXPECT_FALSE(c.has_value());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothGames, AverageRowsTest, testing::ValuesIn(kEvaluators),
                         [](const testing::TestParamInfo<Evaluator>& info) {
                           // Failures name the game whose evaluator ran.
                           return std::string(info.param.game);
                         });

}  // namespace
}  // namespace armorchance
