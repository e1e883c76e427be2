#pragma once
// The matchups as CSV, as every front end exports them: a header, then a
// line for each vehicle and shell with the result and the hits it needs.
// The vehicle's name and the penetration as typed are text columns, in which
// no cell reads as a formula (text/shown_text.h).

#include <span>
#include <string>

#include "services/loadout.h"
#include "services/matchups.h"

namespace armorchance {

// ,hits_50,hits_90,hits_99 of a result of this ChancePercent: an empty field
// where no count of hits reaches the threshold.
void AppendHitsCsvFields(std::string& out, double percent);

// The header line: vehicle, shell, penetration, result, percent, best and
// the hits needed.
void AppendMatchupsCsvHeader(std::string& out);

// For each row (a vehicle of `vehicleNames`, in order) a line for each shell
// of `loadout`, without the header: so a long table is written as it goes.
void AppendMatchupsCsvLines(std::string& out, std::span<const std::string> vehicleNames,
                            std::span<const LoadoutShell> loadout,
                            std::span<const MatchupRow> rows);

// The header, then the lines of every row.
void AppendMatchupsCsv(std::string& out, std::span<const std::string> vehicleNames,
                       std::span<const LoadoutShell> loadout, std::span<const MatchupRow> rows);

}  // namespace armorchance
