#pragma once
// One result of Calculate as the core's services hand it on.

#include <string>

#include "services/calculate.h"

namespace armorchance {

// A result as Calculate gives it: its text and ChancePercent.
struct ChanceResult {
  std::string text;
  double percent = 0;
};

// What Calculate gives for the inputs on a fresh state with that Deflection.
ChanceResult CalculateOnFreshState(const CalculateInputs& in, bool deflection);

}  // namespace armorchance
