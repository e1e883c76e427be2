#include "rules/notation.h"

#include <gtest/gtest.h>

#include <ostream>

namespace armorchance::notation {
namespace {

bool Passes(const notation::Test& t, double p, double v, double a = 0) {
  return notation::Passes(t, TestInputs{Extended(p), v, a});
}

TEST(DecimalLiteralTest, KeepsTheSpelling) {
  constexpr Decimal c = 0.53_dec;
  static_assert(c.num == 53 && c.den == 100);
  constexpr Decimal two = 2_dec;
  static_assert(two.num == 2 && two.den == 1);
}

// Factors are the extended values nearest the decimals, and products round
// in a 64-bit mantissa: at some exact boundaries the test fails where exact
// decimal arithmetic would pass it. Both Extended types must agree.
struct BoundaryCase {
  Decimal factor;
  double p;
  double v;
  bool holds;
};

void PrintTo(const BoundaryCase& c, std::ostream* os) {
  *os << "factor " << c.factor.num << "/" << c.factor.den << " p " << c.p << " v " << c.v;
}

class ExtendedBoundaryTest : public testing::TestWithParam<BoundaryCase> {};

TEST_P(ExtendedBoundaryTest, InclusiveTestInExtended) {
  const BoundaryCase& c = GetParam();
  EXPECT_EQ(Passes(V <= c.factor * P, c.p, c.v), c.holds)
      << c.factor.num << "/" << c.factor.den << " P=" << c.p << " v=" << c.v;
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, ExtendedBoundaryTest,
    testing::Values(BoundaryCase{0.53_dec, 100, 53, false}, BoundaryCase{0.53_dec, 100, 52, true},
                    BoundaryCase{1.3_dec, 90, 117, false}, BoundaryCase{1.3_dec, 90, 116, true},
                    BoundaryCase{0.52_dec, 225, 117, false},
                    BoundaryCase{0.65_dec, 180, 117, false}, BoundaryCase{1.05_dec, 60, 63, false},
                    BoundaryCase{0.42_dec, 150, 63, false},
                    // Below these penetrations the decimal answers hold.
                    BoundaryCase{0.5_dec, 10, 5, true}, BoundaryCase{1.2_dec, 10, 12, true},
                    BoundaryCase{0.53_dec, 0, 0, true}, BoundaryCase{1.1_dec, 50, 55, true}));

TEST(ThresholdFormsTest, EachFormAsWritten) {
  EXPECT_TRUE(Passes(V <= P, 10, 10));
  EXPECT_FALSE(Passes(V <= P, 10, 11));
  EXPECT_TRUE(Passes(V <= P + 1, 10, 11));
  EXPECT_FALSE(Passes(V <= P - 1, 10, 10));
  EXPECT_TRUE(Passes(V <= P / 4, 10, 2.5));
  EXPECT_TRUE(Passes(V <= 3 * P / 4, 10, 7.5));
  EXPECT_FALSE(Passes(V <= 3 * P / 4, 10, 8));
  EXPECT_TRUE(Passes(V <= 2 * P, 10, 20));
  EXPECT_FALSE(Passes(None, 10, -1000));
}

TEST(CompoundTestTest, EitherComparisonPasses) {
  const notation::Test t = V <= P - 5 || A <= P / 2;
  EXPECT_TRUE(Passes(t, 10, 30, 5));  // through A alone
  EXPECT_TRUE(Passes(t, 10, 5, 30));  // through v alone
  EXPECT_FALSE(Passes(t, 10, 6, 6));
}

}  // namespace
}  // namespace armorchance::notation
