#include "services/start_values.h"

namespace armorchance {

CalculateInputs StartInputs() {
  return CalculateInputs{
      .armorText = {"5", "5/5r", "7", "9", "9", "9", "9", "8", "0"},
      .kindIndex = {2, 0, 2, 1, 1, 1, 1, 1, 0},
      .penetrationText = "8",
      .gameIndex = kGameSteelmarch,
      .shellTypeIndex = 0,
  };
}

}  // namespace armorchance
