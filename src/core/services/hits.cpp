#include "services/hits.h"

#include <algorithm>

#include "services/format_chance_text.h"

namespace armorchance {
namespace {

// The chance of at least one penetration when r is the chance that none of
// the hits penetrates.
double AtLeastOne(double r) { return (1 - r) * 100; }

}  // namespace

ChanceResult HitsChance(const ChanceResult& result, int hits) {
  if (hits <= 1) return result;
  const double q = 1 - result.percent / 100;
  double r = q;
  for (int n = 2; n <= hits; ++n) r = r * q;
  const double chance = AtLeastOne(r);
  return ChanceResult{FormatChanceText(chance), chance};
}

HitsNeeded HitsNeededOf(double percent) {
  // The thresholds rise and so does the chance with each hit (each product
  // is at most the one before), so one run of HitsChance's products finds
  // them all, each at the first count that reaches it.
  static_assert(std::is_sorted(kHitsThresholds.begin(), kHitsThresholds.end()));
  HitsNeeded needed;
  std::size_t next = 0;
  const auto reach = [&](double chance, int hits) {
    while (next < needed.size() && chance >= kHitsThresholds[next]) needed[next++] = hits;
  };
  reach(percent, 1);
  const double q = 1 - percent / 100;
  // With q at 1 every product is 1: no count of hits penetrates.
  if (q == 1) return needed;
  double r = q;
  for (int n = 2; n <= kMaxHits && next < needed.size(); ++n) {
    r = r * q;
    reach(AtLeastOne(r), n);
  }
  return needed;
}

}  // namespace armorchance
