#pragma once
// The Calculate command, the one entry of every calculation: the window, the
// command line and the page all hand it a Target and show its text.

#include <string>

#include "rules/calc_state.h"
#include "services/target.h"

namespace armorchance {

// Fills the state's table and Penetration from the target, sets the state's
// Deflection to the target's, runs the chosen game's evaluator and returns
// the result text. A game index that selects no game leaves ChancePercent as
// it was, so its text is shown again.
std::string Calculate(CalcState& state, const Target& target);

}  // namespace armorchance
