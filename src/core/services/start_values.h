#pragma once
#include "services/target.h"

namespace armorchance {

// What the window shows when it opens: penetration "8", "AP", "Steelmarch",
// rows "5" round, "5/5r" normal, "7" round, "9" sloped four times, "8"
// sloped, a cupola "0" normal, and Deflection off. The command line and the
// page start from these too.
Target StartInputs();

// The result box's text before the first calculation.
inline constexpr const char* kStartResultText = "0";

}  // namespace armorchance
