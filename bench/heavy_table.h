#pragma once
// The costliest table a player can enter: two slots in every row, bolted-on
// and rounded armor, a cupola, and Deflection on.

#include "services/calculate.h"
#include "services/start_values.h"

namespace armorchance::bench {

inline Target HeavyInputs(int game, int shell) {
  Target in = StartInputs();
  in.armorText = {"9+3", "5/5r", "7+2", "8/6r", "12+4", "6/6r", "10+1", "4/9r", "6+2"};
  in.kindIndex = {0, 1, 2, 1, 0, 2, 1, 0, 1};
  in.penetrationText = "10";
  in.gameIndex = game;
  in.shellTypeIndex = shell;
  return in;
}

}  // namespace armorchance::bench
