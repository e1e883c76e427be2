/*
 * Builds every shell type's hit table in one pass. It first computes each shell's single-hit
 * result and its hits needed. It then expands those results over the hit range in the layout that
 * HitsTable::results documents.
 */
#include "services/hits_table.h"

namespace armorchance {

std::optional<HitsTable> HitsByShell(const Target& target, std::span<const int> shellTypes,
                                     int from, int to) {
  // A range such as 0 to 5, 1 to 1001 or 7 to 3 yields no table at all.
  if (from < 1 || to > kMaxHits || from > to) return std::nullopt;
  HitsTable table{from, to, {shellTypes.begin(), shellTypes.end()}, {}, {}};
  std::vector<ChanceResult> results;
  results.reserve(shellTypes.size());
  for (int shell : shellTypes) {
    Target in = target;
    in.shellTypeIndex = shell;
    results.push_back(CalculateOnFreshState(in));
    table.needed.push_back(HitsNeededOf(results.back().percent));
  }
  // The results are laid out hits-major: for 2 to 4 hits with 3 shells, there are 9 entries, and 3
  // hits with the second shell sits at (3 - 2) * 3 + 1 = 4.
  table.results.reserve(static_cast<std::size_t>(to - from + 1) * results.size());
  for (int n = from; n <= to; ++n) {
    for (const ChanceResult& result : results) table.results.push_back(HitsChance(result, n));
  }
  return table;
}

}  // namespace armorchance
