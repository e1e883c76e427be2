// The core's services against Calculate itself: every result they hand on is
// the one Calculate gives for the same inputs, to the last bit.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "rules/choices.h"
#include "rules/extended.h"
#include "services/breakdown.h"
#include "services/calculate.h"
#include "services/compare_shells.h"
#include "services/start_values.h"
#include "services/sweep_penetration.h"

namespace armorchance {
namespace {

// memcpy, not std::bit_cast: emscripten's libc++ 13 has no bit_cast.
std::uint64_t Bits(double x) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// Targets as players enter them, with the odd typo and out-of-range index.
std::vector<Target> GeneratedTargets(std::size_t count, unsigned seed) {
  static const char* const kTexts[] = {"0",   "5",    "9",   "12",    "5/5r",        "9+3", "20+5",
                                       "7 8", "-3",   "5.5", ";9",    " 8",          "",    "30r",
                                       "3+",  "15/2", "40",  "1/2/3", "99999999999", "6+0"};
  std::mt19937 rng(seed);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::vector<Target> targets;
  for (std::size_t i = 0; i < count; ++i) {
    Target in;
    for (std::size_t r = 0; r < in.armorText.size(); ++r) {
      in.armorText[r] = kTexts[pick(0, std::size(kTexts) - 1)];
      in.kindIndex[r] = pick(0, 19) == 0 ? pick(-1, 3) : pick(0, r == 8 ? 1 : 2);
    }
    if (pick(0, 1) == 0) in.armorText[8] = "0";  // often no cupola
    in.penetrationText =
        pick(0, 9) == 0 ? kTexts[pick(0, std::size(kTexts) - 1)] : std::to_string(pick(-2, 45));
    in.gameIndex = pick(0, 15) == 0 ? pick(-1, 2) : pick(0, 1);
    in.shellTypeIndex = pick(0, 15) == 0 ? pick(-1, 7) : pick(0, kShellTypeCount - 1);
    targets.push_back(in);
  }
  return targets;
}

ChanceResult Reference(Target in, int shell, bool deflection) {
  in.shellTypeIndex = shell;
  in.deflection = deflection;
  CalcState state;
  const std::string text = Calculate(state, in);
  return ChanceResult{text, state.ChancePercent};
}

void ExpectSame(const ChanceResult& got, const ChanceResult& want) {
  EXPECT_EQ(got.text, want.text);
  EXPECT_EQ(Bits(got.percent), Bits(want.percent)) << got.percent << " vs " << want.percent;
}

TEST(CoreServicesAgreeWithCalculate, CompareShells) {
  for (const Target& target : GeneratedTargets(300, 5)) {
    const auto rows = CompareShells(target);
    double bestPlain = -1, bestDeflection = -1;
    for (int s = 0; s < kShellTypeCount; ++s) {
      const ShellComparison& row = rows[static_cast<std::size_t>(s)];
      EXPECT_EQ(row.shellTypeIndex, s);
      ExpectSame(row.plain, Reference(target, s, false));
      ExpectSame(row.deflection, Reference(target, s, true));
      bestPlain = std::max(bestPlain, row.plain.percent);
      bestDeflection = std::max(bestDeflection, row.deflection.percent);
    }
    for (const ShellComparison& row : rows) {
      EXPECT_EQ(row.bestPlain, row.plain.percent == bestPlain);
      EXPECT_EQ(row.bestDeflection, row.deflection.percent == bestDeflection);
    }
  }
}

TEST(CoreServicesAgreeWithCalculate, SweepPenetration) {
  std::mt19937 rng(9);
  for (Target target : GeneratedTargets(60, 6)) {
    const int from = std::uniform_int_distribution<int>(-3, 30)(rng);
    const int to = from + std::uniform_int_distribution<int>(0, 12)(rng);
    const std::vector<int> shells = {6, 0, 3, target.shellTypeIndex};
    target.deflection = rng() % 2 == 0;
    const SweepTable table = SweepPenetration(target, shells, from, to);
    ASSERT_EQ(table.results.size(), static_cast<std::size_t>(to - from + 1) * shells.size());
    EXPECT_EQ(table.shellTypes, shells);
    for (int p = from; p <= to; ++p) {
      Target in = target;
      in.penetrationText = std::to_string(p);
      for (std::size_t s = 0; s < shells.size(); ++s) {
        ExpectSame(table.results[static_cast<std::size_t>(p - from) * shells.size() + s],
                   Reference(in, shells[s], target.deflection));
      }
    }
  }
}

// The breakdown's rows, weighted as it says, give back the result's bits.
TEST(CoreServicesAgreeWithCalculate, Breakdown) {
  for (Target target : GeneratedTargets(300, 7)) {
    for (bool deflection : {false, true}) {
      target.deflection = deflection;
      CalcState state;
      const std::string text = Calculate(state, target);
      const Breakdown b = BreakdownOf(state);
      EXPECT_EQ(b.resultText, text);
      EXPECT_EQ(Bits(b.chancePercent), Bits(state.ChancePercent));
      EXPECT_EQ(b.hasCupola, state.ArmorTable[kCupolaRow].First > 0);
      if (!GameAt(target.gameIndex)) continue;

      double total = 0;
      double blendedRow = 0, blendedCupola = 0;
      for (std::size_t i = 0; i < b.rows.size(); ++i) {
        const RowBreakdown& r = b.rows[i];
        EXPECT_EQ(r.row, static_cast<int>(i));
        const double c = r.chance.value_or(0);
        switch (r.weight) {
          case RowWeight::kWhole:
            if (r.row != 0) total = ToDouble(Extended(c) + Extended(total));
            break;
          case RowWeight::kBlendedRow:
            blendedRow = c;
            break;
          case RowWeight::kBlendedCupola:
            blendedCupola = c;
            break;
          case RowWeight::kNotCounted:
            EXPECT_FALSE(r.chance.has_value());
            break;
        }
      }
      const RowBreakdown& row10 = b.rows[0];
      if (b.hasCupola) {
        ASSERT_EQ(row10.weight, RowWeight::kBlendedRow);
        total = ToDouble((ExtendedRatio(7, 10) * Extended(blendedRow) + Extended(total)) +
                         ExtendedRatio(3, 10) * Extended(blendedCupola));
      } else {
        ASSERT_EQ(row10.weight, RowWeight::kWhole);
        total = ToDouble(Extended(row10.chance.value_or(0)) + Extended(total));
      }
      EXPECT_EQ(Bits(ToDouble(Extended(total) * Extended(100) / Extended(8))),
                Bits(state.ChancePercent));
    }
  }
}

// At the start values "AP" and "APHE" tie, and under "TVK" with Deflection
// so do "HVAP" and "APDS" at the column's highest: ties are all best.
TEST(CompareShellsTest, MarksEveryTieBest) {
  Target tvk = StartInputs();
  tvk.gameIndex = ItemIndex(Game::kTvk);
  const auto rows = CompareShells(tvk);
  std::string best;
  for (const ShellComparison& row : rows) {
    if (row.bestPlain) best += std::string(kShellTypeNames[row.shellTypeIndex]) + " ";
    if (row.bestDeflection) best += std::string(kShellTypeNames[row.shellTypeIndex]) + "+d ";
  }
  EXPECT_EQ(best, "APBC HVAP+d APDS+d ");
  EXPECT_EQ(rows[0].plain.text, "30.2%");
  EXPECT_EQ(rows[0].deflection.text, "13.2%");

  const auto start = CompareShells(StartInputs());
  EXPECT_EQ(start[0].plain.text, "27.1%");
  EXPECT_EQ(start[0].deflection.text, "18.8%");
  EXPECT_EQ(start[0].plain.percent, start[1].plain.percent);
}

TEST(SweepPenetrationTest, EmptyRangeTooLongARangeAndTheIntsEnd) {
  const std::vector<int> ap = {0};
  EXPECT_TRUE(SweepPenetration(StartInputs(), ap, 5, 4).results.empty());
  EXPECT_EQ(SweepPenetration(StartInputs(), ap, 1, kMaxSweepPoints).results.size(),
            static_cast<std::size_t>(kMaxSweepPoints));
  EXPECT_TRUE(SweepPenetration(StartInputs(), ap, 0, kMaxSweepPoints).results.empty());
  const SweepTable top = SweepPenetration(StartInputs(), ap, 2147483646, 2147483647);
  ASSERT_EQ(top.results.size(), 2u);
  EXPECT_EQ(top.results[1].text, "100.0%");
}

}  // namespace
}  // namespace armorchance
