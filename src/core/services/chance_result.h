#pragma once
// One result of Calculate as the core's services hand it on.

#include <string>

#include "services/target.h"

namespace armorchance {

// A result as Calculate gives it: its text and ChancePercent.
struct ChanceResult {
  std::string text;
  double percent = 0;
};

// What Calculate gives for the target on a fresh state.
ChanceResult CalculateOnFreshState(const Target& target);

}  // namespace armorchance
