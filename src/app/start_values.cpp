/*
 * Builds the window's start inputs: nine armor texts with kind indexes, penetration "8", game
 * kGameSteelmarch and shell 0.
 */
#include "app/start_values.h"

namespace armorchance {

CalculateInputs StartInputs() {
  return CalculateInputs{
      .ArmorText = {"5", "5/5r", "7", "9", "9", "9", "9", "8", "0"},
      .KindIndex = {2, 0, 2, 1, 1, 1, 1, 1, 0},
      .PenetrationText = "8",
      .GameIndex = kGameSteelmarch,
      .ShellTypeIndex = 0,
  };
}

}  // namespace armorchance
