#pragma once
// The second game's chance functions: the row chance of one armor row for a
// group of shell types, from the row, the penetration and Deflection. They
// expect bolted-on armor already merged into the row.

#include <optional>

#include "armor/armor_table.h"
#include "rules/calc_state.h"
#include "rules/choices.h"
#include "rules/tvk/tvk_blocks.h"

namespace armorchance {

namespace tvk {

// A function's rules with every threshold worked out for one penetration.
struct PreparedChanceRules {
  KindSet normalKinds;
  bool hasSlopedBlock;
  std::optional<PreparedBlock> normal;
  std::optional<PreparedBlock> sloped;
  std::optional<PreparedBlock> round;
  std::optional<PreparedBlock> deflection;  // set only when it replaces the blocks
};

// The rules that a chance function walks.
const ChanceRules& RulesOf(TvkChance chance);

// With deflection set, a function that has a deflection table counts every
// slot with it alone, so only that table is prepared.
PreparedChanceRules Prepare(const ChanceRules& rules, const Extended& P, bool deflection);

// The one skeleton that every second-game chance function runs: the row
// chance of one row, 0 to 1. Deflection was settled by Prepare.
double RowChance(const PreparedChanceRules& rules, const ArmorRecord& row);

}  // namespace tvk

// The chance functions as the rules name them, each over the state's table
// row (1 to 9), Penetration and Deflection. The evaluator runs the same rules
// through RowChance, prepared once for the whole calculation.
double TvkApChance(const CalcState& state, int row);    // "AP", "APHE"
double TvkApbcChance(const CalcState& state, int row);  // "APBC"
double TvkApcrChance(const CalcState& state, int row);  // "APCR"
double TvkHvapChance(const CalcState& state, int row);  // "HVAP"
double TvkApdsChance(const CalcState& state, int row);  // "APDS"
double TvkHeatChance(const CalcState& state, int row);  // "HEAT"

}  // namespace armorchance
