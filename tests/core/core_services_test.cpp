// The core's services against Calculate itself: every result they hand on is
// the one Calculate gives for the same inputs, to the last bit.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "rules/choices.h"
#include "rules/extended.h"
#include "services/breakdown.h"
#include "services/calculate.h"
#include "services/chance_result.h"
#include "services/compare_shells.h"
#include "services/format_chance_text.h"
#include "services/hits.h"
#include "services/matchups.h"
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
    const SweepTable table = SweepPenetration(target, shells, from, to).value();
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

// A random loadout of up to five shells, the odd one with an index outside
// the group or a penetration text that is not a whole number.
std::vector<LoadoutShell> GeneratedLoadout(std::mt19937& rng) {
  static const char* const kPenetrations[] = {"8", "12+3", "5/5r", "", "x", "-1", "40"};
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::vector<LoadoutShell> loadout(static_cast<std::size_t>(pick(0, 5)));
  for (LoadoutShell& shell : loadout) {
    shell.shellTypeIndex = pick(0, 15) == 0 ? pick(-1, 7) : pick(0, kShellTypeCount - 1);
    shell.penetrationText = pick(0, 3) == 0 ? kPenetrations[pick(0, std::size(kPenetrations) - 1)]
                                            : std::to_string(pick(0, 30));
  }
  return loadout;
}

// Each cell is Calculate for the vehicle's armor and kinds alone: the
// generated vehicles carry penetrations, games, shell types and Deflection
// of their own, which a matchup must not read.
TEST(CoreServicesAgreeWithCalculate, Matchups) {
  std::mt19937 rng(11);
  for (int round = 0; round < 40; ++round) {
    const std::size_t count = rng() % 6;
    const std::vector<Target> vehicles = GeneratedTargets(count, rng());
    const std::vector<LoadoutShell> loadout = GeneratedLoadout(rng);
    const int game = rng() % 8 == 0 ? -1 : static_cast<int>(rng() % 2);
    const bool deflection = rng() % 2 == 0;
    const std::vector<MatchupRow> rows = Matchups(vehicles, loadout, game, deflection);
    ASSERT_EQ(rows.size(), vehicles.size());
    for (std::size_t v = 0; v < vehicles.size(); ++v) {
      ASSERT_EQ(rows[v].cells.size(), loadout.size());
      double best = -1;
      for (std::size_t s = 0; s < loadout.size(); ++s) {
        Target in;
        in.armorText = vehicles[v].armorText;
        in.kindIndex = vehicles[v].kindIndex;
        in.penetrationText = loadout[s].penetrationText;
        in.gameIndex = game;
        ExpectSame(rows[v].cells[s].result, Reference(in, loadout[s].shellTypeIndex, deflection));
        best = std::max(best, rows[v].cells[s].result.percent);
      }
      for (const MatchupCell& cell : rows[v].cells) {
        EXPECT_EQ(cell.best, cell.result.percent == best);
      }
    }
  }
}

// The chance of at least one penetration in 1 to kMaxHits hits, each count's
// figure written out as defined: r = q, then r * q once for each further hit.
std::vector<double> HitsChancesAsDefined(double percent) {
  std::vector<double> chances = {percent};
  const double q = 1 - percent / 100;
  for (int hits = 2; hits <= kMaxHits; ++hits) {
    double r = q;
    for (int n = 1; n < hits; ++n) r = r * q;
    chances.push_back((1 - r) * 100);
  }
  return chances;
}

// On generated targets, every count's chance has the formula's bits and the
// result's text format, and hits needed is the smallest count that reaches
// its threshold.
TEST(CoreServicesAgreeWithCalculate, Hits) {
  for (Target target : GeneratedTargets(100, 12)) {
    target.deflection = target.penetrationText.size() % 2 == 0;
    const ChanceResult result = CalculateOnFreshState(target);
    const std::vector<double> defined = HitsChancesAsDefined(result.percent);
    ExpectSame(HitsChance(result, 1), result);
    for (int hits = 2; hits <= kMaxHits; ++hits) {
      const double want = defined[static_cast<std::size_t>(hits - 1)];
      ExpectSame(HitsChance(result, hits), ChanceResult{FormatChanceText(want), want});
    }
    // Hits needed is a count whose chance reaches the threshold where the
    // count before falls short; none where kMaxHits falls short.
    const HitsNeeded needed = HitsNeededOf(result.percent);
    for (std::size_t t = 0; t < kHitsThresholds.size(); ++t) {
      SCOPED_TRACE(std::to_string(result.percent) + "% for " + std::to_string(kHitsThresholds[t]));
      const int threshold = kHitsThresholds[t];
      if (!needed[t]) {
        EXPECT_LT(HitsChance(result, kMaxHits).percent, threshold);
        continue;
      }
      EXPECT_GE(HitsChance(result, *needed[t]).percent, threshold);
      if (*needed[t] > 1) {
        EXPECT_LT(HitsChance(result, *needed[t] - 1).percent, threshold);
      }
    }
  }
}

// Hits needed never falls as the chance rises, and a higher threshold never
// needs fewer; none counts as more than any number.
TEST(HitsTest, HitsNeededNeverFallsAsTheChanceRises) {
  const auto count = [](const std::optional<int>& n) { return n.value_or(kMaxHits + 1); };
  HitsNeeded before = HitsNeededOf(0);
  for (int step = 1; step <= 100000; ++step) {
    const double percent = step / 1000.0;
    const HitsNeeded now = HitsNeededOf(percent);
    for (std::size_t t = 0; t < now.size(); ++t) {
      ASSERT_LE(count(now[t]), count(before[t])) << percent << "% for " << kHitsThresholds[t];
      if (t > 0) {
        ASSERT_GE(count(now[t]), count(now[t - 1])) << percent;
      }
    }
    before = now;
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

TEST(HitsTest, StartValues) {
  const ChanceResult ap = CalculateOnFreshState(StartInputs());
  EXPECT_EQ(HitsChance(ap, 1).text, "27.1%");
  EXPECT_EQ(HitsChance(ap, 2).text, "46.8%");
  EXPECT_EQ(HitsChance(ap, 2).percent, 46.83159722222221);
  EXPECT_EQ(HitsChance(ap, 3).text, "61.2%");
  EXPECT_EQ(HitsNeededOf(ap.percent), (HitsNeeded{3, 8, 15}));

  Target deflection = StartInputs();
  deflection.deflection = true;
  EXPECT_EQ(HitsNeededOf(CalculateOnFreshState(deflection).percent), (HitsNeeded{4, 12, 23}));
}

// The ends: no chance never gets there, a sure hit needs one, and 99% is out
// of reach below about 0.46% a hit.
TEST(HitsTest, HitsNeededAtTheEnds) {
  struct Case {
    double percent;
    HitsNeeded needed;
  };
  const Case cases[] = {
      {0, {std::nullopt, std::nullopt, std::nullopt}},
      {100, {1, 1, 1}},
      // 0.7292^N: 0.388 at 3, 0.080 at 8 (0.110 at 7), 0.0088 at 15 (0.0120 at 14).
      {27.08, {3, 8, 15}},
      {50, {1, 4, 7}},  // 1 - 0.5^N is exact: 0.5, 0.9375, 0.9921875
      {90, {1, 1, 2}},
      {0.46, {151, 500, 999}},
      {0.45, {154, 511, std::nullopt}},
      {1e-300, {std::nullopt, std::nullopt, std::nullopt}},  // 1 - p rounds to 1
  };
  for (const Case& c : cases) EXPECT_EQ(HitsNeededOf(c.percent), c.needed) << c.percent;
  EXPECT_EQ(HitsChance(ChanceResult{"100.0%", 100}, kMaxHits).text, "100.0%");
  EXPECT_EQ(HitsChance(ChanceResult{"0.0%", 0}, kMaxHits).percent, 0);
}

// At the start values AP and APHE tie in a vehicle's row, and both are best.
TEST(MatchupsTest, StartValuesAndTies) {
  const std::vector<Target> vehicles = {StartInputs()};
  const std::vector<LoadoutShell> loadout = {{0, "8"}, {1, "8"}, {6, "4"}};
  const std::vector<MatchupRow> rows =
      Matchups(vehicles, loadout, ItemIndex(Game::kSteelmarch), false);
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0].cells.size(), 3u);
  EXPECT_EQ(rows[0].cells[0].result.text, "27.1%");
  EXPECT_TRUE(rows[0].cells[0].best);
  EXPECT_TRUE(rows[0].cells[1].best);
  EXPECT_FALSE(rows[0].cells[2].best);

  EXPECT_TRUE(Matchups(vehicles, {}, 0, false)[0].cells.empty());
  EXPECT_TRUE(Matchups({}, loadout, 0, false).empty());
}

TEST(SweepPenetrationTest, EmptyRangeTooLongARangeAndTheIntsEnd) {
  const std::vector<int> ap = {0};
  EXPECT_EQ(SweepPenetration(StartInputs(), ap, 5, 4), std::nullopt);
  EXPECT_EQ(SweepPenetration(StartInputs(), ap, 1, kMaxSweepPoints).value().results.size(),
            static_cast<std::size_t>(kMaxSweepPoints));
  EXPECT_EQ(SweepPenetration(StartInputs(), ap, 0, kMaxSweepPoints), std::nullopt);
  const SweepTable top = SweepPenetration(StartInputs(), ap, 2147483646, 2147483647).value();
  ASSERT_EQ(top.results.size(), 2u);
  EXPECT_EQ(top.results[1].text, "100.0%");
}

}  // namespace
}  // namespace armorchance
