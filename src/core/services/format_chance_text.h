#pragma once
#include <string>

namespace armorchance {

// The result text: one digit after the point, rounded half up, then "%";
// 27.083333333333325 is "27.1%". Exact and independent of the locale.
std::string FormatChanceText(double x);

}  // namespace armorchance
