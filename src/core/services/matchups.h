#pragma once
// Which of my shells against which of their vehicles: each vehicle's result
// for each shell of a loadout, in one situation, with the best per vehicle.

#include <span>
#include <vector>

#include "services/chance_result.h"
#include "services/loadout.h"
#include "services/target.h"

namespace armorchance {

struct MatchupCell {
  ChanceResult result;
  bool best = false;  // percent equals the highest of its vehicle's row (ties all best)
};

// One vehicle's cells, in the loadout's order.
struct MatchupRow {
  std::vector<MatchupCell> cells;
};

// A row for each vehicle, in order. Each cell is exactly what Calculate gives
// on a fresh state for the vehicle's armor texts and kinds with the shell's
// type and penetration text, the game and Deflection; nothing else of a
// vehicle's target is read.
std::vector<MatchupRow> Matchups(std::span<const Target> vehicles,
                                 std::span<const LoadoutShell> loadout, int gameIndex,
                                 bool deflection);

}  // namespace armorchance
