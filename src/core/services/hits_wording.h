#pragma once
// How the hits needed are worded, once for every front end that words them.

#include <optional>
#include <string>

namespace armorchance {

// A threshold of kHitsThresholds as a choice names it: "90%".
std::string HitsThresholdText(int threshold);

// "1 hit", "3 hits", or "over 1000" where no count up to kMaxHits reaches
// the threshold.
std::string HitsNeededText(const std::optional<int>& hits);

}  // namespace armorchance
