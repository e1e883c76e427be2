#pragma once
// The first game's chance functions: the row chance of one table row (1 to 9)
// for a group of shell types, read from the state's table, Penetration and
// Deflection.

#include "rules/calc_state.h"
#include "rules/steelmarch/steelmarch_ladders.h"

namespace armorchance {

namespace steelmarch {
// The one skeleton that every first-game chance function runs.
double RowChance(const ChanceRules& rules, const CalcState& state, int row);
}  // namespace steelmarch

double SteelmarchApChance(const CalcState& state, int row);    // "AP", "APHE"
double SteelmarchApbcChance(const CalcState& state, int row);  // "APBC"
double SteelmarchApcrChance(const CalcState& state, int row);  // "APCR", "HVAP", "APDS"
double SteelmarchHeatChance(const CalcState& state, int row);  // "HEAT"

}  // namespace armorchance
