#pragma once
// The answer for one target in a few lines of plain text, for a chat: worded
// once here, for the command line's --summary and the page's "Copy summary".

#include <string>
#include <string_view>

#include "services/target.h"

namespace armorchance {

// The lines, each ending in a line break:
//   Tiger                                    (the vehicle's name, if any)
//   Steelmarch, AP, penetration 8: 27.1%     (", with deflection" before the colon when on)
//   Hits needed: 3 for 50%, 8 for 90%, 15 for 99%
//   Best shell type: APBC (35.4%)            (ties all named: "AP, APHE")
//   https://...                              (the link, if any)
// A name or link that holds a control character is written as a JSON
// string, so that it keeps to its one line.
std::string SummaryText(const Target& target, std::string_view vehicleName, std::string_view link);

// The situation a result is for, as the summary's second line begins:
// "Steelmarch, AP, penetration 8", and ", with deflection" when on; the
// penetration is the one the rules read.
std::string SituationText(const Target& target, double penetration);

}  // namespace armorchance
