/*
 * Writes the matchup rows as CSV text appended to a caller's string. The header and the lines can
 * be written separately, so a long table streams out row by row. The percent digits and hits
 * fields are formatted once per distinct percent and reused across lines.
 */
#include "services/matchups_csv.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "rules/choice_names.h"
#include "services/hits.h"
#include "text/plain_text.h"
#include "text/shown_text.h"

namespace armorchance {

// Each threshold always adds its comma, so a missing count leaves an empty field: 50, 90 and an
// unreached 99 give ",2,6,".
void AppendHitsCsvFields(std::string& out, double percent) {
  for (const std::optional<int>& hits : HitsNeededOf(percent)) {
    out.push_back(',');
    if (hits) AppendInteger(out, *hits);
  }
}

void AppendMatchupsCsvHeader(std::string& out) {
  out += "vehicle,shell,penetration,result,percent,best,hits_50,hits_90,hits_99\n";
}

void AppendMatchupsCsvLines(std::string& out, std::span<const std::string> vehicleNames,
                            std::span<const LoadoutShell> loadout,
                            std::span<const MatchupRow> rows) {
  // A table holds few distinct percents, each written once here and then
  // copied: a percent's digits and hits are the same on every line.
  struct PercentFields {
    std::string percent;
    std::string hits;
  };
  // The key is the double's raw bit pattern, so equal percents share one entry while 0.0 and -0.0
  // are cached apart.
  std::unordered_map<std::uint64_t, PercentFields> written;
  const auto FieldsOf = [&](double percent) -> const PercentFields& {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &percent, sizeof bits);
    // Only a newly made entry is formatted; later lookups of the same bits return the stored
    // strings.
    auto [at, made] = written.try_emplace(bits);
    if (made) {
      AppendShortestDouble(at->second.percent, percent);
      AppendHitsCsvFields(at->second.hits, percent);
    }
    // References to unordered_map elements survive rehashing, and each reference here is used
    // before the next lookup anyway.
    return at->second;
  };
  // vehicleNames must hold an entry for each row, and the loadout one for each cell, since both
  // are indexed without checks.
  for (std::size_t v = 0; v < rows.size(); ++v) {
    for (std::size_t c = 0; c < rows[v].cells.size(); ++c) {
      const MatchupCell& cell = rows[v].cells[c];
      AppendCsvText(out, vehicleNames[v]);
      out.push_back(',');
      const int shell = loadout[c].shellTypeIndex;
      AppendCsvField(out, NameOrIndex(ShellName(shell), shell));
      out.push_back(',');
      AppendCsvText(out, loadout[c].penetrationText);
      out.push_back(',');
      AppendCsvField(out, cell.result.text);
      out.push_back(',');
      const PercentFields& fields = FieldsOf(cell.result.percent);
      out += fields.percent;
      out += cell.best ? ",true" : ",false";
      // The hits text already begins with its commas, so it follows the best field directly.
      out += fields.hits;
      out.push_back('\n');
    }
  }
}

void AppendMatchupsCsv(std::string& out, std::span<const std::string> vehicleNames,
                       std::span<const LoadoutShell> loadout, std::span<const MatchupRow> rows) {
  AppendMatchupsCsvHeader(out);
  AppendMatchupsCsvLines(out, vehicleNames, loadout, rows);
}

}  // namespace armorchance
