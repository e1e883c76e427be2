#pragma once
// A volley in one line, for the summary and the printed card: worded once
// here for every front end that names a volley.

#include <span>
#include <string>

#include "services/target.h"
#include "services/volley.h"

namespace armorchance {

// "Volley of AP 8 x2, HEAT 12 (50% to hit): 78.6% that at least one gets
// through": each line's shell type, the penetration the rules read, its hits
// when more than 1 and its chance to hit when below 100, then the chance of
// at least one penetration; empty for lines that make no volley.
std::string VolleyLineText(const Target& target, std::span<const VolleyLine> lines);

}  // namespace armorchance
