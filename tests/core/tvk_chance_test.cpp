#include "rules/tvk/tvk_chance.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "row_fixture.h"
#include "rules/average_rows.h"

namespace armorchance {
namespace {

using testing_support::InCounts;
using testing_support::kTestRow;
using testing_support::RowUnderTest;
using testing_support::StateWith;

struct NamedChance {
  const char* name;
  RowChanceFunction chance;
};

constexpr NamedChance kChances[] = {
    {"TvkApChance", TvkApChance},     {"TvkApbcChance", TvkApbcChance},
    {"TvkApcrChance", TvkApcrChance}, {"TvkHvapChance", TvkHvapChance},
    {"TvkApdsChance", TvkApdsChance}, {"TvkHeatChance", TvkHeatChance},
};

// Which of the six functions a case holds for.
enum : unsigned {
  kAp = 1u << 0,
  kApbc = 1u << 1,
  kApcr = 1u << 2,
  kHvap = 1u << 3,
  kApds = 1u << 4,
  kHeat = 1u << 5,
  kAll = (1u << 6) - 1,
  kWithDeflectionTable = kAp | kApbc | kApcr | kHeat,
  kWithoutDeflectionTable = kHvap | kApds,
};

struct ChanceCase {
  const char* name;
  unsigned functions;
  RowUnderTest input;
  double counts;  // the row total the chance stands for
};

void PrintTo(const ChanceCase& c, std::ostream* os) { *os << c.name; }

class TvkChanceTest : public testing::TestWithParam<ChanceCase> {};

TEST_P(TvkChanceTest, CountsTheRow) {
  const ChanceCase& c = GetParam();
  const CalcState s = StateWith(c.input);
  for (std::size_t i = 0; i < std::size(kChances); ++i) {
    if ((c.functions & (1u << i)) == 0) continue;
    const double chance = kChances[i].chance(s, kTestRow);
    EXPECT_DOUBLE_EQ(InCounts(chance, c.input.row), c.counts) << kChances[i].name;
    EXPECT_GE(chance, 0) << kChances[i].name;
    EXPECT_LE(chance, 1) << kChances[i].name;
  }
}

// Rows are Kind, First, Second, Marker, as the evaluator leaves them after
// merging bolted-on armor.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, TvkChanceTest,
    testing::Values(
        // Step 1 (v <= 0.5·P) passes at equality.
        ChanceCase{"NormalHalfPenetration", kAll, {10, {0, 5, 0, 0}}, 33},
        ChanceCase{
            "NormalHalfPenetrationDeflection", kWithDeflectionTable, {10, {0, 5, 0, 0}, true}, 24},
        ChanceCase{"DeflectionHasNoEffect", kWithoutDeflectionTable, {10, {0, 5, 0, 0}, true}, 33},
        // "AP" counts sloped armor with its normal block.
        ChanceCase{"SlopedByNormalOrSlopedBlock", kAp | kApbc, {10, {1, 5, 0, 0}}, 33},
        ChanceCase{"Sloped", kApcr | kHvap | kApds | kHeat, {10, {1, 5, 0, 0}}, 30},
        ChanceCase{"Round", kAll, {10, {2, 5, 0, 0}}, 30},
        // The second value of 5/5r goes to the round block whatever the Kind.
        ChanceCase{"NormalRoundedSecond", kAll, {10, {0, 5, 5, 2}}, 63},
        ChanceCase{"SlopedRoundedSecond", kAp | kApbc, {10, {1, 5, 5, 2}}, 63},
        ChanceCase{"SlopedRoundedSecondBySlopedBlock",
                   kApcr | kHvap | kApds | kHeat,
                   {10, {1, 5, 5, 2}},
                   60},
        ChanceCase{
            "SlopedRoundedSecondDeflection", kWithDeflectionTable, {10, {1, 5, 5, 2}, true}, 48},
        ChanceCase{"RoundRoundedSecondCountedOnce", kAll, {10, {2, 5, 5, 2}}, 60},
        ChanceCase{"SlopedZeroFirstRoundedSecond", kAll, {10, {1, 0, 3, 2}}, 69},
        ChanceCase{"NeverAboveOne", kAll, {100, {1, 5, 5, 2}}, 72},
        ChanceCase{"NeverAboveOneDeflection", kAll, {100, {1, 5, 5, 2}, true}, 72},
        // 4+2 after the merge: 33 × 1/3 + 30 × 5/3.
        ChanceCase{"BoltedOn", kAll, {10, {0, 4, 6, 4}}, 61},
        // Weighted once, by the deflection table: 30 × 1/3 + 18 × 5/3.
        ChanceCase{"BoltedOnDeflection", kWithDeflectionTable, {10, {0, 4, 6, 4}, true}, 40},
        ChanceCase{
            "BoltedOnDeflectionHasNoEffect", kWithoutDeflectionTable, {10, {0, 4, 6, 4}, true}, 61},
        // Markers 2 and 3 without a second value count as plain armor.
        ChanceCase{"PlusOnlyMarker", kAll, {10, {0, 5, 0, 3}}, 33},
        ChanceCase{"RoundedWithoutSecond", kAll, {10, {0, 5, 0, 2}}, 33},
        ChanceCase{"NegativeSecondCounts", kAll, {10, {0, 5, -3, 0}}, 69},
        ChanceCase{"ZeroArmorNormal", kAll, {10, {0, 0, 0, 0}}, 36},
        ChanceCase{"ZeroArmorSloped", kAll, {10, {1, 0, 0, 0}}, 36},
        ChanceCase{"ZeroArmorRound", kAll, {10, {2, 0, 0, 0}}, 36},
        ChanceCase{"ZeroArmorZeroPenetration", kAll, {0, {1, 0, 0, 0}}, 36},
        ChanceCase{"ZeroPenetration", kAll, {0, {0, 1, 0, 0}}, 0},
        ChanceCase{"ZeroPenetrationDeflection", kAll, {0, {2, 1, 0, 0}, true}, 0},
        // v <= 1.2·P at equality; then only v <= 2·P; then nothing.
        ChanceCase{"ApOpeningTestsOnly", kAp, {10, {0, 12, 0, 0}}, 3},
        ChanceCase{"ApTwicePenetration", kAp, {10, {0, 20, 0, 0}}, 1},
        ChanceCase{"ApBeyondTwicePenetration", kAp, {10, {0, 21, 0, 0}}, 0},
        ChanceCase{
            "TwoOpeningTests", kApbc | kApcr | kHvap | kApds | kHeat, {10, {0, 12, 0, 0}}, 2},
        // A Kind outside 0 to 2 is served by no block; the second value of
        // 5/5r still goes to the round block.
        ChanceCase{"NoKind", kAll, {10, {-1, 5, 0, 0}}, 0},
        ChanceCase{"NoKindRoundedSecond", kAll, {10, {-1, 5, 5, 2}}, 30},
        ChanceCase{"NoKindDeflection", kWithDeflectionTable, {10, {3, 5, 0, 0}, true}, 0}));

// Where the factor's extended value and the rounded product fall below an
// exact decimal boundary. Both Extended types must give these.
INSTANTIATE_TEST_SUITE_P(
    ExtendedBoundaries, TvkChanceTest,
    testing::Values(
        // v <= 1.3·P fails at P = 90, v = 117.
        ChanceCase{"ApbcRound117At90", kApbc, {90, {2, 117, 0, 0}}, 1},
        ChanceCase{"ApbcRound116At90", kApbc, {90, {2, 116, 0, 0}}, 2},
        ChanceCase{"Sloped117At90", kApcr | kHvap, {90, {1, 117, 0, 0}}, 1},
        ChanceCase{"Sloped116At90", kApcr | kHvap, {90, {1, 116, 0, 0}}, 2},
        // v <= 0.52·P fails at P = 225, v = 117.
        ChanceCase{"ApbcSloped117At225", kApbc, {225, {1, 117, 0, 0}}, 30},
        ChanceCase{"ApbcSloped116At225", kApbc, {225, {1, 116, 0, 0}}, 33},
        ChanceCase{"ApbcRound117At225", kApbc, {225, {2, 117, 0, 0}}, 24},
        ChanceCase{"ApbcRound116At225", kApbc, {225, {2, 116, 0, 0}}, 30},
        // v <= 0.65·P fails at P = 180, v = 117.
        ChanceCase{"ApdsSloped117At180", kApds, {180, {1, 117, 0, 0}}, 18},
        ChanceCase{"ApdsSloped116At180", kApds, {180, {1, 116, 0, 0}}, 24},
        // The deflection tables' boundaries reach the row chance.
        ChanceCase{"ApbcDeflection53At100", kApbc, {100, {0, 53, 0, 0}, true}, 18},
        ChanceCase{"ApbcDeflection63At60", kApbc, {60, {1, 63, 0, 0}, true}, 2},
        ChanceCase{"ApbcDeflection63At150", kApbc, {150, {2, 63, 0, 0}, true}, 24}));

TEST(TvkChanceTest, HvapIsApcrWithoutDeflection) {
  for (double kind : {0.0, 1.0, 2.0}) {
    for (int v = 0; v <= 40; ++v) {
      const CalcState s = StateWith({20, {kind, static_cast<double>(v), 7, 2}});
      EXPECT_EQ(TvkHvapChance(s, kTestRow), TvkApcrChance(s, kTestRow)) << kind << " " << v;
    }
  }
}

// Every block's factors fall from the first opening test to step 0, so the
// tests that pass form an unbroken run and more armor never counts more.
// A factor copied out of order breaks this.
TEST(TvkChanceTest, MoreArmorNeverCountsMore) {
  for (const NamedChance& f : kChances) {
    for (double kind : {0.0, 1.0, 2.0}) {
      for (int p = 0; p <= 100; p += 3) {
        double previous = 2;
        for (int v = -1; v <= 2 * p + 1; ++v) {
          const double chance = f.chance(StateWith({double(p), {kind, double(v), 0, 0}}), kTestRow);
          ASSERT_LE(chance, previous) << f.name << " Kind " << kind << " P " << p << " v " << v;
          previous = chance;
        }
        EXPECT_EQ(previous, 0) << f.name << " Kind " << kind << " P " << p;
      }
    }
  }
}

}  // namespace
}  // namespace armorchance
