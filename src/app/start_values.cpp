#include "app/start_values.h"

namespace armorchance {

CalculateInputs StartInputs() {
  CalculateInputs in;
  in.ArmorText = {"5", "5/5r", "7", "9", "9", "9", "9", "8", "0"};
  in.KindIndex = {2, 0, 2, 1, 1, 1, 1, 1, 0};
  in.PenetrationText = "8";
  in.GameIndex = kGameSteelmarch;
  in.ShellTypeIndex = 0;
  return in;
}

}  // namespace armorchance
