/*
 * Runs Calculate on a new CalcState, so nothing from an earlier calculation on another state
 * carries into the result.
 */
#include "services/chance_result.h"

#include <utility>

#include "services/calculate.h"

namespace armorchance {

ChanceResult CalculateOnFreshState(const Target& target) {
  CalcState state;
  std::string text = Calculate(state, target);
  return ChanceResult{std::move(text), state.ChancePercent};
}

}  // namespace armorchance
