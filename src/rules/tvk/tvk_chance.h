#pragma once
// The second game's chance functions: the row chance of one table row (1 to 9)
// for a group of shell types, read from the state's table, Penetration and
// Deflection. They expect bolted-on armor already merged into the row.

#include "rules/calc_state.h"
#include "rules/tvk/tvk_blocks.h"

namespace armorchance {

namespace tvk {
// The one skeleton that every second-game chance function runs.
double RowChance(const ChanceRules& rules, const CalcState& state, int row);
}  // namespace tvk

double TvkApChance(const CalcState& state, int row);    // "AP", "APHE"
double TvkApbcChance(const CalcState& state, int row);  // "APBC"
double TvkApcrChance(const CalcState& state, int row);  // "APCR"
double TvkHvapChance(const CalcState& state, int row);  // "HVAP"
double TvkApdsChance(const CalcState& state, int row);  // "APDS"
double TvkHeatChance(const CalcState& state, int row);  // "HEAT"

}  // namespace armorchance
