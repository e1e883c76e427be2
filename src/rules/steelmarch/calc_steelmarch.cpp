#include "rules/steelmarch/calc_steelmarch.h"

#include "rules/average_rows.h"
#include "rules/steelmarch/steelmarch_chance.h"

namespace armorchance {
namespace {

// The rules of the chance function that each shell type calls:
// SteelmarchApChance, SteelmarchApbcChance, SteelmarchApcrChance and
// SteelmarchHeatChance walk these with one skeleton.
const steelmarch::ChanceRules* SteelmarchRulesFor(int shellTypeIndex) {
  switch (shellTypeIndex) {
    case 0:  // "AP"
    case 1:  // "APHE"
      return &steelmarch::kApRules;
    case 2:  // "APBC"
      return &steelmarch::kApbcRules;
    case 3:  // "APCR"
    case 4:  // "HVAP"
    case 5:  // "APDS"
      return &steelmarch::kApcrRules;
    case 6:  // "HEAT"
      return &steelmarch::kHeatRules;
    default:
      return nullptr;
  }
}

}  // namespace

void CalcSteelmarch(CalcState& state, int shellTypeIndex) {
  const steelmarch::ChanceRules* rules = SteelmarchRulesFor(shellTypeIndex);
  if (rules == nullptr) {
    AverageRowChances(state, nullptr);
    return;
  }
  // One penetration for the whole calculation: its thresholds are formed once.
  const steelmarch::PreparedRules prepared =
      steelmarch::Prepare(*rules, Extended(state.Penetration));
  AverageRowChances(state, [&prepared](const CalcState& s, int row) {
    return steelmarch::RowChance(prepared, s, row);
  });
}

}  // namespace armorchance
