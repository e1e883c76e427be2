#include "services/chance_result.h"

#include <utility>

namespace armorchance {

ChanceResult CalculateOnFreshState(const CalculateInputs& in, bool deflection) {
  CalcState state;
  state.Deflection = deflection;
  std::string text = Calculate(state, in);
  return ChanceResult{std::move(text), state.ChancePercent};
}

}  // namespace armorchance
