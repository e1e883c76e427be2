#pragma once
#include "rules/calc_state.h"

namespace armorchance {

// The second game's result for the filled table: bolted-on armor is merged
// into the hit rows of the table, in place, then the rows are averaged as in
// the first game. A shell type index outside 0 to 6 gives 0.
void CalcTvk(CalcState& state, int shellTypeIndex);

}  // namespace armorchance
