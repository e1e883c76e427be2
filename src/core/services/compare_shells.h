#pragma once
// Which shell type does best against one target: every shell type of the
// target's game, without and with Deflection.

#include <array>

#include "rules/choices.h"
#include "services/chance_result.h"
#include "services/target.h"

namespace armorchance {

struct ShellComparison {
  int shellTypeIndex = 0;
  ChanceResult plain;       // Deflection off
  ChanceResult deflection;  // Deflection on
  bool bestPlain = false;   // percent equals the highest of its column (ties all best)
  bool bestDeflection = false;
};

// Each entry is exactly what Calculate gives for the target with that shell
// type and Deflection on a fresh state. The target's own shell type and
// Deflection are not read.
std::array<ShellComparison, kShellTypeCount> CompareShells(const Target& target);

}  // namespace armorchance
