#pragma once
// What a player carries: shell types, each at its own penetration.

#include <cstddef>
#include <string>

namespace armorchance {

// One shell of a loadout: an item index of the "Shell Type" group and a
// penetration text in the penetration box's entry syntax.
struct LoadoutShell {
  int shellTypeIndex = 0;
  std::string penetrationText;
};

// The most shells a loadout given as a list holds: each shell type several
// times over, at different penetrations.
inline constexpr std::size_t kMaxLoadoutShells = 64;

}  // namespace armorchance
