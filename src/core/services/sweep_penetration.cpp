/*
 * Builds a table of results by running the full calculation once for each whole penetration and
 * each asked shell type, on a copy of the target. The loops keep penetration outer and shell type
 * inner, which is the order the results index in SweepTable assumes.
 */
#include "services/sweep_penetration.h"

#include <string>

namespace armorchance {

std::optional<SweepTable> SweepPenetration(const Target& target, std::span<const int> shellTypes,
                                           int from, int to) {
  // The count is taken in long long, so from = INT_MIN with to = INT_MAX gives 2^32 points rather
  // than overflowing int, and such a range is refused.
  if (from > to || static_cast<long long>(to) - from + 1 > kMaxSweepPoints) return std::nullopt;
  SweepTable table;
  table.from = from;
  table.to = to;
  table.shellTypes.assign(shellTypes.begin(), shellTypes.end());
  table.results.reserve(static_cast<std::size_t>(static_cast<long long>(to) - from + 1) *
                        shellTypes.size());
  // One copy serves every pass; each pass overwrites only the penetration text and the shell type.
  Target in = target;
  // A long long counter, so that a range ending at the int's highest ends.
  for (long long p = from; p <= to; ++p) {
    in.penetrationText = std::to_string(p);
    for (int shell : shellTypes) {
      in.shellTypeIndex = shell;
      table.results.push_back(CalculateOnFreshState(in));
    }
  }
  return table;
}

}  // namespace armorchance
