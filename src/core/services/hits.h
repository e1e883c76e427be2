#pragma once
// How many hits: the chance that at least one of N hits penetrates, and the
// number of hits that reaches 50%, 90% or 99%, from one result. Every front
// end takes these figures from here, so they agree to the bit.

#include <array>
#include <optional>

#include "services/chance_result.h"

namespace armorchance {

// The most hits a figure is given for.
inline constexpr int kMaxHits = 1000;

// The chances, in percent, that hits needed is given for.
inline constexpr std::array<int, 3> kHitsThresholds = {50, 90, 99};

// Hits needed for each of kHitsThresholds, in its order; none where no count
// from 1 to kMaxHits reaches it.
using HitsNeeded = std::array<std::optional<int>, kHitsThresholds.size()>;

// The chance that at least one of `hits` hits penetrates, for hits from 1 to
// kMaxHits. One hit is the result itself. For more, in double, with p the
// result's ChancePercent / 100 and q = 1 - p: r = q, then r = r * q once for
// each further hit, and the chance is (1 - r) * 100, in the result's text
// format. A count below 1 gives the result itself too.
ChanceResult HitsChance(const ChanceResult& result, int hits);

// For each of kHitsThresholds, the smallest count from 1 to kMaxHits whose
// HitsChance for a result of this ChancePercent is at least the threshold
// in percent; none where none is.
HitsNeeded HitsNeededOf(double percent);

}  // namespace armorchance
