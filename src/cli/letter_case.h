#pragma once
// Names the command line takes in any letter case: ASCII letters only, as
// every name of the program is ASCII.

#include <string>
#include <string_view>

namespace armorchance::cli {

std::string Lowered(std::string_view text);
bool SameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace armorchance::cli
