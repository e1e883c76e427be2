#pragma once
#include "rules/calc_state.h"

namespace armorchance {

// The first game's result for the filled table: ChancePercent, and the row
// chances used. A shell type index outside 0 to 6 calls no chance function
// and gives 0.
void CalcSteelmarch(CalcState& state, int shellTypeIndex);

}  // namespace armorchance
