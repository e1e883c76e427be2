#pragma once
// The hint beside a row of bolted-on armor under "Steelmarch", once for every
// front end: the entry is read as typed, yet its two slots weighted 1/3 and
// 5/3 can give a higher chance than the base armor alone, which players take
// for a fault.

#include <string_view>

#include "rules/calc_state.h"

namespace armorchance {

// The hint for input row `inputRow` of the calculation that last ran on
// `state` in the game of item index `gameIndex`; empty where the row has no
// bolted-on armor or the game is not "Steelmarch".
std::string_view BoltedOnHint(const CalcState& state, int gameIndex, int inputRow);

}  // namespace armorchance
