#include "services/hits.h"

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

std::optional<int> HitsNeededFor(double percent, int threshold) {
  if (percent >= threshold) return 1;
  // The same products as HitsChance, one more for each count.
  const double q = 1 - percent / 100;
  double r = q;
  for (int n = 2; n <= kMaxHits; ++n) {
    r = r * q;
    if (AtLeastOne(r) >= threshold) return n;
  }
  return std::nullopt;
}

HitsNeeded HitsNeededOf(double percent) {
  HitsNeeded needed;
  for (std::size_t i = 0; i < kHitsThresholds.size(); ++i) {
    needed[i] = HitsNeededFor(percent, kHitsThresholds[i]);
  }
  return needed;
}

}  // namespace armorchance
