#pragma once
// The matchups as CSV, as every front end exports them: a header, then a
// line for each vehicle and shell with the result and the hits it needs.

#include <span>
#include <string>

#include "services/loadout.h"
#include "services/matchups.h"

namespace armorchance {

// ,hits_50,hits_90,hits_99 of a result of this ChancePercent: an empty field
// where no count of hits reaches the threshold.
void AppendHitsCsvFields(std::string& out, double percent);

// The header, then for each row (a vehicle of `vehicleNames`, in order) a
// line for each shell of `loadout`: vehicle, shell, penetration, result,
// percent, best and the hits needed.
void AppendMatchupsCsv(std::string& out, std::span<const std::string> vehicleNames,
                       std::span<const LoadoutShell> loadout, std::span<const MatchupRow> rows);

}  // namespace armorchance
