#pragma once
// Both games average the eight hit rows the same way: rows 2 to 8, then row 1
// ("10"), blended 0.7/0.3 with the cupola when the cupola has armor.

#include <functional>

#include "rules/calc_state.h"

namespace armorchance {

// A chance function: the row chance of one table row, 0 to 1.
using RowChanceFunction = double (*)(const CalcState& state, int row);

// What the averaging asks for each row's chance: a chance function, or the
// skeleton of one bound to its tables as prepared for this penetration;
// empty when the shell type selects none.
using RowChanceOf = std::function<double(const CalcState& state, int row)>;

// Leaves the average in ChancePercent and each row chance used in rowChance.
// With no chance function, nothing is added and the result is 0.
void AverageRowChances(CalcState& state, const RowChanceOf& chance);

}  // namespace armorchance
