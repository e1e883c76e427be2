#pragma once
// The result for each whole penetration of a range, for several shell types,
// in one call: what a chart or a table by penetration needs.

#include <optional>
#include <span>
#include <vector>

#include "services/chance_result.h"
#include "services/target.h"

namespace armorchance {

struct SweepTable {
  int from = 0;
  int to = 0;
  std::vector<int> shellTypes;  // the shell type indices, in the order asked
  // results[(p - from) * shellTypes.size() + s]: penetration p, shell type s.
  std::vector<ChanceResult> results;
};

// The most penetrations one sweep covers, in every front end.
inline constexpr long long kMaxSweepPoints = 100000;

// Each result is exactly what Calculate gives for the target with that
// penetration text (the whole number p) and shell type; none for a range of
// more than kMaxSweepPoints penetrations, or one whose first is above its last.
std::optional<SweepTable> SweepPenetration(const Target& target, std::span<const int> shellTypes,
                                           int from, int to);

}  // namespace armorchance
