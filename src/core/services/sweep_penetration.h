#pragma once
// The result for each whole penetration of a range, for several shell types,
// in one call: what a chart or a table by penetration needs.

#include <span>
#include <vector>

#include "services/calculate.h"
#include "services/chance_result.h"

namespace armorchance {

struct SweepTable {
  int from = 0;
  int to = 0;                   // no results when from > to
  std::vector<int> shellTypes;  // the shell type indices, in the order asked
  // results[(p - from) * shellTypes.size() + s]: penetration p, shell type s.
  std::vector<ChanceResult> results;
};

// Each result is exactly what Calculate gives for the target with that
// penetration text (the whole number p) and shell type, with `deflection`.
SweepTable SweepPenetration(const CalculateInputs& target, bool deflection,
                            std::span<const int> shellTypes, int from, int to);

}  // namespace armorchance
