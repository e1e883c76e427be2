/*
 * Builds the opening Target with designated initializers: nine armor rows with kinds, penetration
 * "8", Steelmarch, shell type 0, no Deflection.
 */
#include "services/start_values.h"

namespace armorchance {

Target StartInputs() {
  return Target{
      .armorText = {"5", "5/5r", "7", "9", "9", "9", "9", "8", "0"},
      .kindIndex = {2, 0, 2, 1, 1, 1, 1, 1, 0},
      .penetrationText = "8",
      .gameIndex = ItemIndex(Game::kSteelmarch),
      .shellTypeIndex = 0,
      .deflection = false,
  };
}

}  // namespace armorchance
