#include "rules/tvk/calc_tvk.h"

#include "rules/average_rows.h"

namespace armorchance {

// Provisional: the second game's chance functions are still to come.
void CalcTvk(CalcState& state, int /*shellTypeIndex*/) {
  state.ChancePercent = 0;
  AverageRowChances(state, nullptr);
}

}  // namespace armorchance
