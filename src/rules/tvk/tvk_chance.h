#pragma once
// The second game's chance functions: the row chance of one table row (1 to 9)
// for a group of shell types, read from the state's table, Penetration and
// Deflection. They expect bolted-on armor already merged into the row.

#include <optional>

#include "rules/calc_state.h"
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

// With deflection set, a function that has a deflection table counts every
// slot with it alone, so only that table is prepared.
PreparedChanceRules Prepare(const ChanceRules& rules, const Extended& P, bool deflection);

// The one skeleton that every second-game chance function runs.
double RowChance(const PreparedChanceRules& rules, const CalcState& state, int row);

}  // namespace tvk

double TvkApChance(const CalcState& state, int row);    // "AP", "APHE"
double TvkApbcChance(const CalcState& state, int row);  // "APBC"
double TvkApcrChance(const CalcState& state, int row);  // "APCR"
double TvkHvapChance(const CalcState& state, int row);  // "HVAP"
double TvkApdsChance(const CalcState& state, int row);  // "APDS"
double TvkHeatChance(const CalcState& state, int row);  // "HEAT"

}  // namespace armorchance
