#pragma once
// Everything one calculation is made of, as the window's controls hold it:
// the nine armor texts and kinds, the penetration text, the game, the shell
// type and Deflection.

#include <array>
#include <string>

#include "armor/input_rows.h"
#include "rules/choices.h"

namespace armorchance {

struct Target {
  // By input row; texts are taken as bytes.
  std::array<std::string, kInputRows> armorText;
  // The item index of each row's kind group: "normal", "sloped", "round" for
  // the hit rows; "normal", "round" for the cupola. Any int is accepted.
  std::array<int, kInputRows> kindIndex{};
  std::string penetrationText;
  // Item indices of the "Game" and "Shell Type" groups (kGameNames,
  // kShellTypes). Any int is accepted: a game index that selects no game
  // runs no evaluator, a shell type index outside the group counts nothing.
  int gameIndex = ItemIndex(Game::kSteelmarch);
  int shellTypeIndex = 0;
  bool deflection = false;
};

}  // namespace armorchance
