#pragma once
// How the hits needed are worded, once for every front end that words them.

#include <optional>
#include <string>
#include <string_view>

#include "services/hits.h"

namespace armorchance {

// A threshold of kHitsThresholds as a choice names it: "90%".
std::string HitsThresholdText(int threshold);

// "1 hit", "3 hits", or "over 1000" where no count up to kMaxHits reaches
// the threshold.
std::string HitsNeededText(const std::optional<int>& hits);

// The hits needed for each of kHitsThresholds as a table's cell, "3/8/15",
// with "-" for "over 1000", which would widen the column for a rare case.
std::string HitsNeededCell(const HitsNeeded& needed);

// The heading of such cells: "hits 50/90/99".
std::string HitsNeededCellHeading();

// What the hits needed of one shell type say together:
// "Hits needed with AP: 3 hits for 50%, 8 hits for 90%, 15 hits for 99%."
std::string HitsNeededSentence(std::string_view shell, const HitsNeeded& needed);

}  // namespace armorchance
