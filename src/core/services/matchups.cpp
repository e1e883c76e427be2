/*
 * Builds the vehicle-by-shell matrix. Each vehicle's armor texts and kinds are combined with each
 * loadout shell and the shared game and Deflection, then calculated independently. Once a row is
 * complete, its cells reaching the row's highest percent are flagged as best.
 */
#include "services/matchups.h"

#include <algorithm>

namespace armorchance {

std::vector<MatchupRow> Matchups(std::span<const Target> vehicles,
                                 std::span<const LoadoutShell> loadout, int gameIndex,
                                 bool deflection) {
  std::vector<MatchupRow> rows;
  rows.reserve(vehicles.size());
  for (const Target& vehicle : vehicles) {
    // The target starts from defaults, so only armor texts and kinds come from the vehicle;
    // penetration and shell type are overwritten per shell below.
    Target in;
    in.armorText = vehicle.armorText;
    in.kindIndex = vehicle.kindIndex;
    in.gameIndex = gameIndex;
    in.deflection = deflection;
    MatchupRow& row = rows.emplace_back();
    row.cells.reserve(loadout.size());
    double best = 0;
    for (const LoadoutShell& shell : loadout) {
      in.shellTypeIndex = shell.shellTypeIndex;
      in.penetrationText = shell.penetrationText;
      row.cells.push_back(MatchupCell{CalculateOnFreshState(in)});
      const ChanceResult& result = row.cells.back().result;
      // The first cell seeds the maximum, so a row whose chances are all 0 still marks every cell
      // best; an empty loadout leaves an empty row.
      best = row.cells.size() == 1 ? result.percent : std::max(best, result.percent);
    }
    // Every shell that reaches the row's highest is best in it.
    for (MatchupCell& cell : row.cells) cell.best = cell.result.percent == best;
  }
  return rows;
}

}  // namespace armorchance
