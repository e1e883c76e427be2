// The csv format: a header line, then one row per result.

#include <optional>
#include <tuple>

#include "cli/result_output.h"
#include "cli/volley_output.h"
#include "rules/choice_names.h"
#include "services/matchups_csv.h"
#include "text/plain_text.h"
#include "text/shown_text.h"

namespace armorchance::cli {
namespace {

// Penetration, result and percent; a batch's row says first what the line
// computed and ends in its empty error field.
void AppendRow(std::string& out, const CalculationView& calc, bool batch) {
  // A batch row first writes the line's game and shell by name, or by index when the index has no
  // name, then the deflection as true or false, filling the first three columns of BeginBatch's
  // header.
  if (batch) {
    AppendCsvField(out, NameOrIndex(GameName(calc.inputs.gameIndex), calc.inputs.gameIndex));
    out.push_back(',');
    AppendCsvField(out,
                   NameOrIndex(ShellName(calc.inputs.shellTypeIndex), calc.inputs.shellTypeIndex));
    out += calc.state.Deflection ? ",true," : ",false,";
  }
  AppendShortestDouble(out, calc.state.Penetration);
  out.push_back(',');
  AppendCsvField(out, calc.resultText);
  out.push_back(',');
  AppendShortestDouble(out, calc.state.ChancePercent);
  // The trailing comma leaves the error column empty, so a row that computed has the same seven
  // fields as an error row.
  if (batch) out.push_back(',');
  out.push_back('\n');
}

// Holds no state; CsvWriter hands out one shared instance.
class Csv final : public ResultWriter {
 public:
  void BeginResults(std::string& out) const override { out += "penetration,result,percent\n"; }

  void BeginBatch(std::string& out) const override {
    out += "game,shell,deflection,penetration,result,percent,error\n";
  }

  // The flag is ignored: single and sweep results share the three-column rows of BeginResults.
  void Result(std::string& out, const CalculationView& calc, bool) const override {
    AppendRow(out, calc, /*batch=*/false);
  }

  void SweepResult(std::string& out, const CalculationView& calc) const override {
    AppendRow(out, calc, /*batch=*/false);
  }

  void BatchResult(std::string& out, const CalculationView& calc) const override {
    AppendRow(out, calc, /*batch=*/true);
  }

  void BatchError(std::string& out, std::uint64_t lineNumber,
                  std::string_view message) const override {
    out += ",,,,,,";
    AppendCsvText(out, "line " + std::to_string(lineNumber) + ": " + std::string(message));
    out.push_back('\n');
  }

  // One line per shell type and deflection, so that a line stays short.
  void Comparison(std::string& out,
                  const std::array<ShellComparison, kShellTypeCount>& rows) const override {
    out += "shell,deflection,result,percent,best,hits_50,hits_90,hits_99\n";
    for (const ShellComparison& row : rows) {
      // Each shell writes two rows, the plain one with deflection false and then the deflection
      // one with true, each paired with its own result and best flag.
      for (const auto& [deflection, r, best] :
           {std::tuple{",false,", &row.plain, row.bestPlain},
            std::tuple{",true,", &row.deflection, row.bestDeflection}}) {
        AppendCsvField(out, NameOrIndex(ShellName(row.shellTypeIndex), row.shellTypeIndex));
        out += deflection;
        AppendCsvField(out, r->text);
        out.push_back(',');
        AppendShortestDouble(out, r->percent);
        out += best ? ",true" : ",false";
        // The three hits columns are computed from the percent alone.
        AppendHitsCsvFields(out, r->percent);
        out.push_back('\n');
      }
    }
  }

  void SweepColumns(std::string& out, const SweepTable& table) const override {
    AppendSweepCells(out, table, ',');
  }

  void HitsColumns(std::string& out, const HitsTable& table) const override {
    AppendHitsCells(out, table, ',');
  }

  void Volley(std::string& out, std::span<const VolleyLine>,
              const VolleyFigures& figures) const override {
    // Only the figures are written; the volley lines themselves are not read here.
    AppendVolleyCells(out, figures, "exactly", "at_least", ',');
  }

  void MatchupsHeader(std::string& out, const MatchupsFrame&) const override {
    AppendMatchupsCsvHeader(out);
  }

  void MatchupsLines(std::string& out, const MatchupsFrame& frame,
                     std::span<const std::string> vehicleNames,
                     std::span<const MatchupRow> rows) const override {
    // Of the frame, only its loadout is passed on.
    AppendMatchupsCsvLines(out, vehicleNames, frame.loadout, rows);
  }
};

}  // namespace

const ResultWriter& CsvWriter() {
  // A function-local static, built once on the first call; C++ makes that first construction
  // thread-safe.
  static const Csv kWriter;
  return kWriter;
}

}  // namespace armorchance::cli
