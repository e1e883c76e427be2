// What both games' evaluators do alike: the averaging of the rows, and each
// shell type reaching its chance function. Every case runs under each game.

#include "evaluators.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace armorchance {
namespace {

using testing_support::Evaluator;

class EvaluatorTest : public testing::TestWithParam<Evaluator> {
 protected:
  // Every hit row holds armor 0, which every test passes: row chance 1.
  void SetUp() override {
    s.Penetration = 10;
    for (int row = 1; row <= 8; ++row) s.ArmorTable[static_cast<std::size_t>(row)] = {0, 0, 0, 0};
  }
  void Calc(int shellTypeIndex) { GetParam().calc(s, shellTypeIndex); }

  CalcState s;
};

TEST_P(EvaluatorTest, EveryRowCertainIsExactlyHundred) {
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

TEST_P(EvaluatorTest, OnlyRowOneBlendsWithTheCupola) {
  for (int row = 2; row <= 8; ++row) s.ArmorTable[static_cast<std::size_t>(row)] = {0, 99, 0, 0};
  s.ArmorTable[kCupolaRow] = {0, 99, 0, 0};  // cupola with armor, row chance 0
  Calc(0);
  EXPECT_EQ(s.ChancePercent, 8.75);
  ASSERT_TRUE(s.rowChance[kCupolaRow].has_value());
  EXPECT_EQ(*s.rowChance[kCupolaRow], 0);
}

TEST_P(EvaluatorTest, NoCupolaWithoutPositiveFirst) {
  for (double first : {0.0, -5.0}) {
    s.ArmorTable[kCupolaRow] = {2, first, 99, 4};
    for (int shell = 0; shell < kShellTypeCount; ++shell) {
      Calc(shell);
      EXPECT_EQ(s.ChancePercent, 100) << first << " " << shell;
      EXPECT_FALSE(s.rowChance[kCupolaRow].has_value());
    }
  }
}

TEST_P(EvaluatorTest, NoShellTypeGivesZero) {
  for (double cupola : {0.0, 5.0}) {
    s.ArmorTable[kCupolaRow] = {0, cupola, 0, 0};
    for (int shell : {-1, kShellTypeCount, INT_MIN, INT_MAX}) {
      s.ChancePercent = 55;
      Calc(shell);
      EXPECT_EQ(s.ChancePercent, 0) << shell;
      for (const auto& c : s.rowChance) EXPECT_FALSE(c.has_value());
    }
  }
}

// Each shell type index reaches its own function: on this table the
// functions, with and without Deflection, give different sets of row
// chances, and shell types that share a function share the set.
TEST_P(EvaluatorTest, EachShellTypeUsesItsFunction) {
  CalcState table;
  table.Penetration = 20;
  const ArmorRecord rows[] = {{0, 16, 0, 0}, {1, 17, 0, 0}, {2, 13, 0, 0}, {1, 19, 0, 0},
                              {0, 3, 0, 0},  {1, 8, 0, 0},  {2, 19, 0, 0}, {1, 3, 0, 0}};
  for (int row = 1; row <= 8; ++row) {
    table.ArmorTable[static_cast<std::size_t>(row)] = rows[row - 1];
  }
  const Evaluator& evaluator = GetParam();

  std::vector<std::vector<double>> seen;
  for (int shell = 0; shell < kShellTypeCount; ++shell) {
    const RowChanceFunction function = evaluator.chanceOfShell[static_cast<std::size_t>(shell)];
    std::vector<double> chances;
    for (bool deflection : {false, true}) {
      CalcState s = table;
      s.Deflection = deflection;
      evaluator.calc(s, shell);
      for (int row = 1; row <= 8; ++row) {
        ASSERT_TRUE(s.rowChance[static_cast<std::size_t>(row)].has_value());
        const double chance = *s.rowChance[static_cast<std::size_t>(row)];
        EXPECT_EQ(chance, function(s, row)) << shell << " row " << row;
        chances.push_back(chance);
      }
    }
    seen.push_back(chances);
  }
  for (std::size_t a = 0; a < seen.size(); ++a) {
    for (std::size_t b = a + 1; b < seen.size(); ++b) {
      const bool sameFunction = evaluator.chanceOfShell[a] == evaluator.chanceOfShell[b];
      EXPECT_EQ(seen[a] == seen[b], sameFunction)
          << kShellTypeNames[a] << " and " << kShellTypeNames[b];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothGames, EvaluatorTest, testing::ValuesIn(testing_support::kEvaluators));

}  // namespace
}  // namespace armorchance
