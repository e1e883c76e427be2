#include "rules/steelmarch/calc_steelmarch.h"

#include "rules/average_rows.h"
#include "rules/steelmarch/steelmarch_chance.h"

namespace armorchance {
namespace {

RowChanceFunction SteelmarchChanceFor(int shellTypeIndex) {
  switch (shellTypeIndex) {
    case 0:  // "AP"
    case 1:  // "APHE"
      return SteelmarchApChance;
    case 2:  // "APBC"
      return SteelmarchApbcChance;
    case 3:  // "APCR"
    case 4:  // "HVAP"
    case 5:  // "APDS"
      return SteelmarchApcrChance;
    case 6:  // "HEAT"
      return SteelmarchHeatChance;
    default:
      return nullptr;
  }
}

}  // namespace

void CalcSteelmarch(CalcState& state, int shellTypeIndex) {
  AverageRowChances(state, SteelmarchChanceFor(shellTypeIndex));
}

}  // namespace armorchance
