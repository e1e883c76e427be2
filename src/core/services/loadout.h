#pragma once
// What a player carries: shell types, each at its own penetration.

#include <string>

namespace armorchance {

// One shell of a loadout: an item index of the "Shell Type" group and a
// penetration text in the penetration box's entry syntax.
struct LoadoutShell {
  int shellTypeIndex = 0;
  std::string penetrationText;
};

}  // namespace armorchance
