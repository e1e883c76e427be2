#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "rules/tvk/tvk_deflection_tables.h"

namespace armorchance {
namespace {

struct NamedTable {
  const char* name;
  DeflectionTable table;
};

constexpr NamedTable kTables[] = {
    {"TvkApDeflection", TvkApDeflection},
    {"TvkApbcDeflection", TvkApbcDeflection},
    {"TvkApcrDeflection", TvkApcrDeflection},
    {"TvkHeatDeflection", TvkHeatDeflection},
};

enum : unsigned {
  kAp = 1u << 0,
  kApbc = 1u << 1,
  kApcr = 1u << 2,
  kHeat = 1u << 3,
  kAll = (1u << 4) - 1,
};

struct DeflectionCase {
  const char* name;
  unsigned tables;
  double penetration;
  double v;
  double marker;
  int slot;
  double count;
};

void PrintTo(const DeflectionCase& c, std::ostream* os) { *os << c.name; }

constexpr int kRow = 5;

// The slot's value in its field; the other field holds armor that no test
// passes, so reading the wrong one shows.
CalcState StateFor(const DeflectionCase& c, double kind, bool deflection) {
  CalcState s;
  s.Penetration = c.penetration;
  s.Deflection = deflection;
  const double other = 1e6;
  s.ArmorTable[kRow] = c.slot == 1 ? ArmorRecord{kind, c.v, other, c.marker}
                                   : ArmorRecord{kind, other, c.v, c.marker};
  return s;
}

class TvkDeflectionTest : public testing::TestWithParam<DeflectionCase> {};

// A table never reads the Deflection flag or the row's Kind.
TEST_P(TvkDeflectionTest, CountsTheSlot) {
  const DeflectionCase& c = GetParam();
  for (std::size_t i = 0; i < std::size(kTables); ++i) {
    if ((c.tables & (1u << i)) == 0) continue;
    for (double kind : {0.0, 1.0, 2.0, -1.0}) {
      for (bool deflection : {true, false}) {
        EXPECT_EQ(kTables[i].table(StateFor(c, kind, deflection), kRow, c.slot), c.count)
            << kTables[i].name << " Kind " << kind << (deflection ? " Deflection" : "");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, TvkDeflectionTest,
                         testing::Values(
                             // Step 3 (v <= 0.5·P) passes at equality where it is the factor.
                             DeflectionCase{"HalfPenetration", kAll, 10, 5, 0, 1, 24},
                             DeflectionCase{"HalfPenetrationSecondSlot", kAll, 10, 5, 0, 2, 24},
                             DeflectionCase{"SevenOfTwenty", kAll, 20, 7, 0, 1, 30},
                             DeflectionCase{"ZeroArmor", kAll, 10, 0, 0, 1, 36},
                             DeflectionCase{"ZeroArmorZeroPenetration", kAll, 0, 0, 0, 2, 36},
                             DeflectionCase{"NegativeArmor", kAll, 10, -3, 2, 2, 36},
                             DeflectionCase{"ZeroPenetration", kAll, 0, 1, 0, 1, 0},
                             // Bolted-on armor: 1/3 for the base, 5/3 for base plus add-on.
                             DeflectionCase{"BoltedOnZeroBase", kAll, 10, 0, 4, 1, 12},
                             DeflectionCase{"BoltedOnZeroSum", kAll, 10, 0, 4, 2, 60},
                             DeflectionCase{"BoltedOnHalfBase", kAll, 10, 5, 4, 1, 8},
                             DeflectionCase{"BoltedOnHalfSum", kAll, 10, 5, 4, 2, 40},
                             DeflectionCase{"BoltedOnSmallSum", kAp | kApbc | kApcr, 10, 2, 4, 2,
                                            60},
                             // Step 0 (v <= 0.1·P) fails: 33 × 5 ÷ 3.
                             DeflectionCase{"HeatBoltedOnSmallSum", kHeat, 10, 2, 4, 2, 55},
                             // Only the first opening test passes: the double nearest 1/3.
                             DeflectionCase{"BoltedOnThird", kAll, 10, 13, 4, 1, 1.0 / 3}));

// Where the factor's extended value and the rounded product fall below an
// exact decimal boundary. Both Extended types must give these.
INSTANTIATE_TEST_SUITE_P(ExtendedBoundaries, TvkDeflectionTest,
                         testing::Values(
                             // Step 3, v <= 0.53·P, fails at P = 100, v = 53.
                             DeflectionCase{"Apbc53At100", kApbc, 100, 53, 0, 1, 18},
                             DeflectionCase{"Apbc52At100", kApbc, 100, 52, 0, 1, 24},
                             // The opening test v <= 1.05·P fails at P = 60, v = 63.
                             DeflectionCase{"Apbc63At60", kApbc, 60, 63, 0, 1, 2},
                             DeflectionCase{"Apbc62At60", kApbc, 60, 62, 0, 2, 3},
                             // Step 2, v <= 0.42·P, fails at P = 150, v = 63.
                             DeflectionCase{"Apbc63At150", kApbc, 150, 63, 0, 2, 24},
                             DeflectionCase{"Apbc62At150", kApbc, 150, 62, 0, 1, 30}));

// Each table's factors fall from the first opening test to step 0, so for a
// fixed P the count never rises as v rises. A factor copied out of order
// breaks this.
TEST(TvkDeflectionTest, MoreArmorNeverCountsMore) {
  for (const NamedTable& t : kTables) {
    for (int p = 0; p <= 240; p += 7) {
      CalcState s;
      s.Penetration = p;
      double previous = 37;
      for (int v = -1; v <= 2 * p; ++v) {
        s.ArmorTable[kRow] = {0, double(v), 0, 0};
        const double count = t.table(s, kRow, 1);
        ASSERT_LE(count, previous) << t.name << " P " << p << " v " << v;
        previous = count;
      }
      EXPECT_EQ(previous, p == 0 ? 36 : 0) << t.name << " P " << p;
    }
  }
}

}  // namespace
}  // namespace armorchance
