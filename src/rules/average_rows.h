#pragma once
// Both games average the eight hit rows the same way: rows 2 to 8, then row 1
// ("10"), blended 0.7/0.3 with the cupola when the cupola has armor.

#include "rules/calc_state.h"

namespace armorchance {

// A chance function: the row chance of one table row, 0 to 1.
using RowChanceFunction = double (*)(const CalcState& state, int row);

// Leaves the average in ChancePercent and each row chance used in RowChance.
// With no chance function, nothing is added and the result is 0.
void AverageRowChances(CalcState& state, RowChanceFunction chance);

}  // namespace armorchance
