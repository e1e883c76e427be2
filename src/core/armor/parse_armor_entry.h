#pragma once
// The armor-entry parser: an armor text such as 5, 5/5r or 9+3 becomes two
// armor values and a marker code. Texts are byte strings; every byte that is
// not one of the twelve number characters separates.

#include <string_view>

namespace armorchance {

bool IsNumberChar(unsigned char c);

// Never fails: a text that cannot be read gives zeros. Each out-parameter is
// set to 0 first.
void ParseArmorEntry(std::string_view text, double& First, double& Second, double& Marker);

}  // namespace armorchance
