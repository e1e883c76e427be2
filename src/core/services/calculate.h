#pragma once
// The Calculate command, the one entry of every calculation: the window and
// the command line both hand it the controls' values and show its text.

#include <array>
#include <string>

#include "rules/calc_state.h"

namespace armorchance {

inline constexpr int kGameSteelmarch = 0;
inline constexpr int kGameTvk = 1;

struct CalculateInputs {
  // Rows 1 to 9 of the armor table: index 0 is row 1 ("10"), index 8 the
  // cupola. Texts are taken as bytes.
  std::array<std::string, 9> armorText;
  // The item index of each row's kind group: "normal", "sloped", "round" for
  // the hit rows; "normal", "round" for the cupola. Any int is accepted.
  std::array<int, 9> kindIndex{};
  std::string penetrationText;
  int gameIndex = kGameSteelmarch;  // 0 "Steelmarch", 1 "TVK"
  int shellTypeIndex = 0;           // 0 "AP" ... 6 "HEAT"; -1 none
};

// Fills the state's table and Penetration from the inputs, runs the chosen
// game's evaluator with the state's Deflection, and returns the result text.
// A game index that selects no game leaves ChancePercent as it was, so its
// text is shown again.
std::string Calculate(CalcState& state, const CalculateInputs& in);

}  // namespace armorchance
