#pragma once
// The values that one calculation leaves behind, held for a front end's whole
// run: a front end owns one CalcState and passes it by reference, as a single
// window would keep its inputs and result between presses of "Calculate".

#include <array>
#include <optional>

#include "armor/armor_table.h"

namespace armorchance {

struct CalcState {
  ArmorTableRows ArmorTable{};  // cleared and refilled by every calculation
  double Penetration = 0;       // the first value of the penetration text
  bool Deflection = false;      // the "Deflection" switch
  double ChancePercent = 0;     // the result in percent, 0 to 100

  // The row chance that the evaluator used for each row, by table row; none
  // where it computed no chance. Kept, like ChancePercent, until an
  // evaluator runs again.
  std::array<std::optional<double>, kArmorRows> rowChance{};
};

}  // namespace armorchance
