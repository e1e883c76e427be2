#pragma once
// Both games average the eight hit rows the same way: rows 2 to 8, then row 1
// ("10"), blended 0.7/0.3 with the cupola when the cupola has armor.

#include <functional>

#include "armor/armor_table.h"
#include "rules/calc_state.h"

namespace armorchance {

// A chance function as the rules name it: the row chance of one table row
// (1 to 9), 0 to 1, read from the state.
using RowChanceFunction = double (*)(const CalcState& state, int row);

// The row chance of one armor row, 0 to 1, as the chosen game and shell type
// count it at this calculation's penetration and Deflection.
using RowChanceOf = std::function<double(const ArmorRecord& row)>;

// Whether the table has a cupola: one whose First is 0 or below is none, and
// row 1 then counts whole.
inline bool HasCupola(const ArmorTableRows& table) { return table[kCupolaRow].First > 0; }

// Asks `chance` for the rows the average needs, in the rules' order, and
// leaves the average in ChancePercent and each row chance used in rowChance.
// With no chance (no shell type selected) nothing is added: the result is 0.
void AverageRowChances(CalcState& state, const RowChanceOf& chance);

}  // namespace armorchance
