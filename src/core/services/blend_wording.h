#pragma once
// How the rows entered the mean, once for every front end: each row's weight
// as the rules give it, the breakdown's note on row "10" and the cupola, the
// page's shorter note and its one sentence on the blend.

#include <string>
#include <string_view>

#include "services/breakdown.h"

namespace armorchance {

// A row's share of the mean, before the division by 8: "1", "0.7", "0.3", "0".
std::string_view WeightShare(RowWeight weight);

// "weight 0.7, blended with the cupola's 0.3" for row "10" with a cupola,
// "weight 1: no cupola" without one; empty for the other hit rows.
std::string_view RowBlendNote(const RowBreakdown& row);

// A row's chance in the result's own format ("50.0%"), or "-" where none was
// computed.
std::string RowChanceText(const RowBreakdown& row);

// The same, but "not counted" for a cupola that is no cupola: what the page
// shows beside a row, with no column for the note.
std::string RowChanceShortText(const RowBreakdown& row);

// "Row 10 counts 0.7 and the cupola 0.3 of their place in the mean of the
// eight hit rows.", or how row "10" counts without a cupola.
std::string_view BlendSentence(bool hasCupola);

}  // namespace armorchance
