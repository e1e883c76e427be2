#pragma once
// Names of the program's own choices taken in any letter case: ASCII letters
// only, as every such name is ASCII. Vehicle names fold by the whole of
// Unicode instead (text/name_key.h).

#include <string>
#include <string_view>

namespace armorchance {

std::string Lowered(std::string_view text);
bool SameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace armorchance
