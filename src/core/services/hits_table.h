#pragma once
// The chance of at least one penetration in each number of hits of a range,
// for several shell types, in one call: what a table or a chart by hits
// needs. Every figure is HitsChance of the shell type's result.

#include <optional>
#include <span>
#include <vector>

#include "services/chance_result.h"
#include "services/hits.h"
#include "services/target.h"

namespace armorchance {

struct HitsTable {
  int from = 1;
  int to = 1;
  std::vector<int> shellTypes;  // the shell type indices, in the order asked
  // results[(n - from) * shellTypes.size() + s]: n hits, shell type s.
  std::vector<ChanceResult> results;
  // The hits needed of each shell type's result, in the order of shellTypes.
  std::vector<HitsNeeded> needed;
};

// Each shell type's result is what Calculate gives for the target with that
// shell type on a fresh state; none for a range outside 1 to kMaxHits, or
// one whose first is above its last.
std::optional<HitsTable> HitsByShell(const Target& target, std::span<const int> shellTypes,
                                     int from, int to);

}  // namespace armorchance
