#pragma once
// The window's choices, each named once for every front end: the games, the
// shell types and the armor kinds, in the order of the items of their groups
// (a name's position is its item index). Each shell type also says which
// chance function each game calls for it.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace armorchance {

// The games, in the order of the "Game" group's items: a game's value is its
// item index.
enum class Game : int { kSteelmarch, kTvk };
inline constexpr std::array<std::string_view, 2> kGameNames = {"Steelmarch", "TVK"};

constexpr int ItemIndex(Game game) { return static_cast<int>(game); }

// The game of an item index; none for an index that selects no game.
constexpr std::optional<Game> GameAt(int gameIndex) {
  if (gameIndex < 0 || static_cast<std::size_t>(gameIndex) >= kGameNames.size()) {
    return std::nullopt;
  }
  return static_cast<Game>(gameIndex);
}

// The first game's chance functions: kApcr is SteelmarchApcrChance.
enum class SteelmarchChance : unsigned char { kAp, kApbc, kApcr, kHeat };

// The second game's chance functions: kHvap is TvkHvapChance.
enum class TvkChance : unsigned char { kAp, kApbc, kApcr, kHvap, kApds, kHeat };

struct ShellType {
  std::string_view name;
  SteelmarchChance steelmarch;  // what "Steelmarch" calls for it
  TvkChance tvk;                // what "TVK" calls for it
};

// One row for each item of the "Shell Type" group, in its order.
inline constexpr std::array<ShellType, 7> kShellTypes = {{
    {"AP", SteelmarchChance::kAp, TvkChance::kAp},
    {"APHE", SteelmarchChance::kAp, TvkChance::kAp},
    {"APBC", SteelmarchChance::kApbc, TvkChance::kApbc},
    {"APCR", SteelmarchChance::kApcr, TvkChance::kApcr},
    {"HVAP", SteelmarchChance::kApcr, TvkChance::kHvap},
    {"APDS", SteelmarchChance::kApcr, TvkChance::kApds},
    {"HEAT", SteelmarchChance::kHeat, TvkChance::kHeat},
}};

inline constexpr std::array<std::string_view, kShellTypes.size()> kShellTypeNames = [] {
  std::array<std::string_view, kShellTypes.size()> names{};
  for (std::size_t i = 0; i < kShellTypes.size(); ++i) names[i] = kShellTypes[i].name;
  return names;
}();

// The shell type of an item index; none for an index outside 0 to 6 (no item
// selected).
constexpr const ShellType* ShellTypeAt(int shellTypeIndex) {
  if (shellTypeIndex < 0 || static_cast<std::size_t>(shellTypeIndex) >= kShellTypes.size()) {
    return nullptr;
  }
  return &kShellTypes[static_cast<std::size_t>(shellTypeIndex)];
}

// A hit row's kind group; the cupola's has no "sloped", so its item 1 is round.
inline constexpr std::array<std::string_view, 3> kHitRowKindNames = {"normal", "sloped", "round"};
inline constexpr std::array<std::string_view, 2> kCupolaKindNames = {"normal", "round"};

inline constexpr int kShellTypeCount = static_cast<int>(kShellTypeNames.size());
inline constexpr int kGameCount = static_cast<int>(kGameNames.size());
static_assert(kGameNames[ItemIndex(Game::kSteelmarch)] == "Steelmarch");
static_assert(kGameNames[ItemIndex(Game::kTvk)] == "TVK");

}  // namespace armorchance
