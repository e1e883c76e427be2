#pragma once
// The window's choices, each named once for every front end: the games, the
// shell types and the armor kinds, in the order of the items of their groups
// (a name's position is its item index).

#include <array>
#include <string_view>

namespace armorchance {

inline constexpr std::array<std::string_view, 2> kGameNames = {"Steelmarch", "TVK"};

inline constexpr std::array<std::string_view, 7> kShellTypeNames = {
    "AP", "APHE", "APBC", "APCR", "HVAP", "APDS", "HEAT"};

// A hit row's kind group; the cupola's has no "sloped", so its item 1 is round.
inline constexpr std::array<std::string_view, 3> kHitRowKindNames = {"normal", "sloped", "round"};
inline constexpr std::array<std::string_view, 2> kCupolaKindNames = {"normal", "round"};

inline constexpr int kShellTypeCount = static_cast<int>(kShellTypeNames.size());
inline constexpr int kGameCount = static_cast<int>(kGameNames.size());

}  // namespace armorchance
