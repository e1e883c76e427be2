#pragma once
// The answer for one target in a few lines of plain text, for a chat: worded
// once here, for the command line's --summary and the page's "Copy summary".

#include <span>
#include <string>
#include <string_view>

#include "services/target.h"
#include "services/volley.h"
#include "text/shown_text.h"

namespace armorchance {

// The lines, each ending in a line break:
//   Tiger                                    (the vehicle's name, if any)
//   Steelmarch, AP, penetration 8: 27.1%     (", with deflection" before the colon when on)
//   Hits needed: 3 for 50%, 8 for 90%, 15 for 99%
//   Best shell type: APBC (35.4%)            (ties all named: "AP, APHE")
//   Volley of AP 8 x2, HEAT 12: 78.6% ...    (a volley's lines, if any: VolleyLineText)
//   https://...                              (the link, if any)
// The name is shown as `showName` shows a text from outside in the medium
// (text/shown_text.h): a terminal's form on the command line, isolated on
// the page; a link that holds a control is written in the terminal's form,
// so that it keeps to its one line.
std::string SummaryText(const Target& target, std::string_view vehicleName, std::string_view link,
                        std::string (*showName)(std::string_view) = TerminalText,
                        std::span<const VolleyLine> volley = {});

// The situation a result is for, as the summary's second line begins:
// "Steelmarch, AP, penetration 8", and ", with deflection" when on; the
// penetration is the one the rules read.
std::string SituationText(const Target& target, double penetration);

}  // namespace armorchance
