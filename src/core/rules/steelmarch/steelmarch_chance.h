#pragma once
// The first game's chance functions: the row chance of one armor row for a
// group of shell types, from the row, the penetration and Deflection.

#include <array>

#include "armor/armor_table.h"
#include "rules/calc_state.h"
#include "rules/choices.h"
#include "rules/steelmarch/steelmarch_ladders.h"

namespace armorchance {

namespace steelmarch {

struct PreparedStep {
  int step;
  notation::PreparedTest test;
  int adds;
  int addsWithDeflection;
};

using PreparedLadder = std::array<PreparedStep, 7>;

// A function's rules with every threshold worked out for one penetration.
struct PreparedRules {
  std::array<notation::PreparedTest, 3> opening;
  KindSet firstKinds;
  PreparedLadder first;
  KindSet secondKinds;
  PreparedLadder second;
};

// The rules that a chance function walks.
const ChanceRules& RulesOf(SteelmarchChance chance);

PreparedRules Prepare(const ChanceRules& rules, const Extended& P);

// The one skeleton that every first-game chance function runs: the row
// chance of one row, 0 to 1.
double RowChance(const PreparedRules& rules, const ArmorRecord& row, bool deflection);

}  // namespace steelmarch

// The chance functions as the rules name them, each over the state's table
// row (1 to 9), Penetration and Deflection. The evaluator runs the same rules
// through RowChance, prepared once for the whole calculation.
double SteelmarchApChance(const CalcState& state, int row);    // "AP", "APHE"
double SteelmarchApbcChance(const CalcState& state, int row);  // "APBC"
double SteelmarchApcrChance(const CalcState& state, int row);  // "APCR", "HVAP", "APDS"
double SteelmarchHeatChance(const CalcState& state, int row);  // "HEAT"

}  // namespace armorchance
