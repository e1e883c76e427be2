/*
 * Builds the table of extended values nearest h/100 that HundredthsFactor in notation.h fills
 * once, on first use.
 */
#include "rules/notation.h"

namespace armorchance::notation {

std::array<Extended, kMaxHundredths + 1> MakeHundredthsFactors() {
  std::array<Extended, kMaxHundredths + 1> f{};
  for (long long h = 0; h <= kMaxHundredths; ++h) {
    // One rounded division of exact integers: entry 53 is 53/100 rounded once in Extended, never
    // passing through a double.
    f[static_cast<std::size_t>(h)] = ExtendedRatio(h, 100);
  }
  return f;
}

}  // namespace armorchance::notation
