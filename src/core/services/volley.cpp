/*
 * VolleyFault checks a volley's lines, and Volley builds from them the probability of each count
 * of penetrations. Volley is meant for lines that pass VolleyFault, which guarantees at least one
 * hit, so atLeast[1] exists. Volley calculates each line on its own target copy and folds each
 * shot into d, the chance of exactly k penetrations so far. It then reads the exactly and at-least
 * figures off d.
 */
#include "services/volley.h"

#include <cmath>

#include "rules/choices.h"
#include "services/format_chance_text.h"

namespace armorchance {

std::optional<std::string> VolleyFault(std::span<const VolleyLine> lines) {
  const std::string bound = "a volley has 1 to " + std::to_string(kMaxVolleyHits) + " hits in all";
  if (lines.empty()) return bound + ", not none";
  long long hits = 0;
  for (const VolleyLine& line : lines) {
    if (line.shellTypeIndex < 0 || line.shellTypeIndex >= kShellTypeCount) {
      return "a volley's shell type is an item index from 0 to " +
             std::to_string(kShellTypeCount - 1) + ", not " + std::to_string(line.shellTypeIndex);
    }
    if (line.hits < 1) {
      return "each line of a volley has at least 1 hit, not " + std::to_string(line.hits);
    }
    // Every term is at most INT_MAX, so the sum of up to kMaxVolleyHits + 1
    // lines stays within long long.
    hits += line.hits;
    // The total is checked after each line, so the message names the first total that passes the
    // bound.
    if (hits > kMaxVolleyHits) return bound + ", not " + std::to_string(hits) + " or more";
    // Written as a negation so that a NaN chance, which fails both comparisons, is rejected too.
    if (!(line.toHitPercent >= 0 && line.toHitPercent <= 100)) {
      return "a chance to hit is from 0 to 100 percent";
    }
  }
  return std::nullopt;
}

VolleyFigures Volley(const Target& target, std::span<const VolleyLine> lines) {
  VolleyFigures figures;
  std::vector<double> d = {1};
  for (const VolleyLine& line : lines) {
    Target shot = target;
    shot.shellTypeIndex = line.shellTypeIndex;
    shot.penetrationText = line.penetrationText;
    const ChanceResult& result = figures.lineResults.emplace_back(CalculateOnFreshState(shot));
    const double p = result.percent / 100 * (line.toHitPercent / 100);
    const double q = 1 - p;
    for (int shots = 0; shots < line.hits; ++shots) {
      d.push_back(d.back() * p);
      // Going from high k down keeps d[k - 1] at its value from before this shot. For example,
      // with p = 0.5, d = [0.5, 0.5] becomes [0.25, 0.5, 0.25].
      for (std::size_t k = d.size() - 2; k > 0; --k) d[k] = d[k] * q + d[k - 1] * p;
      d[0] = d[0] * q;
    }
    figures.expected = figures.expected + line.hits * p;
  }
  double below = 0;  // d[0] + ... + d[k - 1]
  for (std::size_t k = 0; k < d.size(); ++k) {
    const double exactly = d[k] * 100;
    // Rounding in the running sum can leave 1 - below a hair under 0, and this clamps it to 0.
    const double atLeast = std::fmax((1 - below) * 100, 0.0);
    figures.exactly.push_back(ChanceResult{FormatChanceText(exactly), exactly});
    figures.atLeast.push_back(ChanceResult{FormatChanceText(atLeast), atLeast});
    below = below + d[k];
  }
  // With one certain shot, the line's own result is used unchanged, so its text matches the single
  // calculation rather than a value recomputed through /100 and *100.
  if (lines.size() == 1 && lines[0].hits == 1 && lines[0].toHitPercent == 100) {
    figures.exactly[1] = figures.lineResults[0];
    figures.atLeast[1] = figures.lineResults[0];
  }
  figures.expectedText = FormatFixedHalfUp(figures.expected, 2);
  return figures;
}

}  // namespace armorchance
