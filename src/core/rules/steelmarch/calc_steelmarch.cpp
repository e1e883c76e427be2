/*
 * Works out the first game's result for one shell type. It looks the type up, prepares that type's
 * rules once for the state's penetration, and gives AverageRowChances a per-row chance that reuses
 * those prepared thresholds for every row.
 */
#include "rules/steelmarch/calc_steelmarch.h"

#include "rules/average_rows.h"
#include "rules/choices.h"
#include "rules/steelmarch/steelmarch_chance.h"

namespace armorchance {

void CalcSteelmarch(CalcState& state, int shellTypeIndex) {
  const ShellType* shell = ShellTypeAt(shellTypeIndex);
  if (shell == nullptr) {
    // An unknown shell type has no rules, so the rows are averaged with no chance function.
    AverageRowChances(state, nullptr);
    return;
  }
  // One penetration for the whole calculation: its thresholds are formed once.
  const steelmarch::PreparedRules prepared =
      steelmarch::Prepare(steelmarch::RulesOf(shell->steelmarch), Extended(state.Penetration));
  // Deflection is copied so the lambda holds a plain bool, while the prepared rules are captured
  // by reference and outlive the call.
  const bool deflection = state.Deflection;
  AverageRowChances(state, [&prepared, deflection](const ArmorRecord& row) {
    return steelmarch::RowChance(prepared, row, deflection);
  });
}

}  // namespace armorchance
