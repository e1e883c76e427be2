/*
 * Gives a fixed hint for an input row under Steelmarch whose table record carries the bolted-on
 * marker, reading the table the last calculation filled.
 */
#include "services/bolted_on_hint.h"

#include <cstddef>

#include "armor/input_rows.h"
#include "rules/choices.h"

namespace armorchance {

std::string_view BoltedOnHint(const CalcState& state, int gameIndex, int inputRow) {
  // An input row outside 0 to kInputRows - 1 gives empty before the table is indexed.
  if (GameAt(gameIndex) != Game::kSteelmarch || inputRow < 0 || inputRow >= kInputRows) return {};
  const ArmorRecord& row = state.ArmorTable[static_cast<std::size_t>(TableRowOf(inputRow))];
  if (row.Marker != kMarkerBoltedOn) return {};
  return "bolted-on: its two slots count as entered, weighted 1/3 and 5/3, so it can give a "
         "higher chance than the base armor alone";
}

}  // namespace armorchance
