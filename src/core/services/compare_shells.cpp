/*
 * Runs every shell type against one target twice, with Deflection off and then on, each time on a
 * fresh state, and tracks the highest percent of each column. A second pass marks every entry
 * equal to its column's highest as best.
 */
#include "services/compare_shells.h"

#include <algorithm>

namespace armorchance {
std::array<ShellComparison, kShellTypeCount> CompareShells(const Target& target) {
  std::array<ShellComparison, kShellTypeCount> rows;
  Target in = target;
  double bestPlain = 0;
  double bestDeflection = 0;
  for (int s = 0; s < kShellTypeCount; ++s) {
    ShellComparison& row = rows[static_cast<std::size_t>(s)];
    in.shellTypeIndex = s;
    row.shellTypeIndex = s;
    in.deflection = false;
    row.plain = CalculateOnFreshState(in);
    in.deflection = true;
    row.deflection = CalculateOnFreshState(in);
    // The first shell type seeds each maximum, so a best is found even when every percent is below
    // 0.
    bestPlain = s == 0 ? row.plain.percent : std::max(bestPlain, row.plain.percent);
    bestDeflection =
        s == 0 ? row.deflection.percent : std::max(bestDeflection, row.deflection.percent);
  }
  // Every shell type that reaches a column's highest is best in it.
  for (ShellComparison& row : rows) {
    // Exact equality holds because each highest is one of the very percents compared.
    row.bestPlain = row.plain.percent == bestPlain;
    row.bestDeflection = row.deflection.percent == bestDeflection;
  }
  return rows;
}

}  // namespace armorchance
