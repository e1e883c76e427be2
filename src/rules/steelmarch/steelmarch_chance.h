#pragma once
// The first game's chance functions: the row chance of one table row (1 to 9)
// for a group of shell types, read from the state's table, Penetration and
// Deflection.

#include <array>

#include "rules/calc_state.h"
#include "rules/steelmarch/steelmarch_ladders.h"

namespace armorchance {

namespace steelmarch {

struct PreparedStep {
  int step;
  PreparedTest test;
  int adds;
  int addsWithDeflection;
};

using PreparedLadder = std::array<PreparedStep, 7>;

// A function's rules with every threshold worked out for one penetration.
struct PreparedRules {
  std::array<PreparedTest, 3> opening;
  KindSet firstKinds;
  PreparedLadder first;
  KindSet secondKinds;
  PreparedLadder second;
};

PreparedRules Prepare(const ChanceRules& rules, const Extended& P);

// The one skeleton that every first-game chance function runs.
double RowChance(const PreparedRules& rules, const CalcState& state, int row);

}  // namespace steelmarch

double SteelmarchApChance(const CalcState& state, int row);    // "AP", "APHE"
double SteelmarchApbcChance(const CalcState& state, int row);  // "APBC"
double SteelmarchApcrChance(const CalcState& state, int row);  // "APCR", "HVAP", "APDS"
double SteelmarchHeatChance(const CalcState& state, int row);  // "HEAT"

}  // namespace armorchance
