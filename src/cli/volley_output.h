#pragma once
// A volley's figures as the command line writes them, for the writers of
// each format (result_output.h).

#include <span>
#include <string>
#include <string_view>

#include "services/volley.h"

namespace armorchance::cli {

// A line naming the columns (`k`, then `exactly` and `atLeast` as given),
// a line for each k from 0 to the number of shots with its two texts, and
// the line "expected" with the expected number's text, cells between
// `separator`s: text and csv write them alike.
void AppendVolleyCells(std::string& out, const VolleyFigures& figures, std::string_view exactly,
                       std::string_view atLeast, char separator);

// One JSON object: "lines", each with its shell, penetration, hits,
// to_hit, result and percent; "counts", for each k its exactly and
// at_least text and percent; "expected" and "expected_text".
void AppendVolleyJson(std::string& out, std::span<const VolleyLine> lines,
                      const VolleyFigures& figures);

}  // namespace armorchance::cli
