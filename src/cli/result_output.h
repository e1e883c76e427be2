#pragma once
// How results are written out, one writer per output format: the window's
// result text and aligned tables, CSV rows, or one JSON object per line. A
// run chooses its writer once, by --format.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/entry_notes.h"
#include "rules/calc_state.h"
#include "services/calculate.h"
#include "services/compare_shells.h"
#include "services/hits_table.h"
#include "services/loadout.h"
#include "services/matchups.h"
#include "services/sweep_penetration.h"
#include "services/volley.h"

namespace armorchance::cli {

enum class OutputFormat { Text, Csv, Json };

// The names --format takes, in any letter case.
inline constexpr std::pair<std::string_view, OutputFormat> kFormatNames[] = {
    {"text", OutputFormat::Text}, {"csv", OutputFormat::Csv}, {"json", OutputFormat::Json}};

// One calculation as it stands after Calculate: its inputs, the state it
// left and the text it returned.
struct CalculationView {
  const Target& inputs;
  const CalcState& state;
  std::string_view resultText;
  const std::vector<EntryNote>* notes = nullptr;  // none: an empty "notes" in JSON
};

// What every part of one matchups table shares: the loadout, and the columns
// the text format gives the vehicle's name (the widest name of the library
// as it shows, or "vehicle").
struct MatchupsFrame {
  std::span<const LoadoutShell> loadout;
  std::size_t nameWidth = 0;
};

// The columns a name takes in the text format's matchups table.
std::size_t MatchupNameWidth(std::string_view name);

// Every writer appends whole lines, newline included. A game, shell or kind
// index that names no item of its group is written as that integer.
class ResultWriter {
 public:
  virtual ~ResultWriter() = default;

  // What comes before the results of one calculation or a sweep, and
  // before a batch's lines: csv's header line; nothing in the other formats.
  virtual void BeginResults(std::string& out) const;
  virtual void BeginBatch(std::string& out) const;

  // One calculation. Text: the result as the window shows it; with
  // `breakdown` a table of the rows, each with its armor text, kind, chance
  // and, for row "10" and the cupola, how they were blended. Csv: columns
  // penetration, result, percent (a breakdown is refused before). Json:
  // game, shell, deflection, penetration, result, percent, rows, notes; with
  // `breakdown` each row also has its "weight" in the mean: 1, 0.7 (row "10"
  // blended with a cupola), 0.3 (the cupola) or 0 (no cupola).
  virtual void Result(std::string& out, const CalculationView& calc, bool breakdown) const = 0;

  // One penetration of a sweep over one shell type; text writes the
  // penetration, a tab and the result.
  virtual void SweepResult(std::string& out, const CalculationView& calc) const = 0;

  // One batch line calculated. Csv says what each line computed: game,
  // shell, deflection, penetration, result, percent, error, the error empty.
  virtual void BatchResult(std::string& out, const CalculationView& calc) const = 0;

  // A batch line that could not be calculated: "error: line N: ..." /
  // {"line":N,"error":"..."} / a csv row with only the error field,
  // "line N: ...".
  virtual void BatchError(std::string& out, std::uint64_t lineNumber,
                          std::string_view message) const = 0;

  // One line per shell type: its result and the hits needed for 50/90/99%
  // without and with deflection, a "*" after each result that is its
  // column's highest, "-" where no count of hits reaches a threshold (text);
  // one line per shell type and deflection: shell, deflection, result,
  // percent, best, hits_50, hits_90, hits_99, an empty field where none
  // reaches it (csv); one JSON object per shell type: shell, result,
  // percent, best, hits_needed ({"50":3,"90":8,"99":15}, null where none
  // reaches it), then the same with deflection_ before each key.
  virtual void Comparison(std::string& out,
                          const std::array<ShellComparison, kShellTypeCount>& rows) const = 0;

  // The penetration, then one column per shell type (text and csv, each with
  // a header line); one JSON object per penetration:
  // {"penetration":P,"results":{"AP":{"result":"27.1%","percent":27.08...},...}}.
  virtual void SweepColumns(std::string& out, const SweepTable& table) const = 0;

  // The same with the number of hits in place of the penetration: "hits"
  // heads the first column (text, csv); {"hits":N,"results":{...}} (json).
  virtual void HitsColumns(std::string& out, const HitsTable& table) const = 0;

  // A volley's figures: a line per k with exactly and at least k, then the
  // expected number (text, csv: AppendVolleyCells); one JSON object of its
  // lines, counts and expected number (AppendVolleyJson).
  virtual void Volley(std::string& out, std::span<const VolleyLine> lines,
                      const VolleyFigures& figures) const = 0;

  // Each vehicle against each shell of the loadout, the vehicles in order
  // and each vehicle's cells in the loadout's order, written as it goes: the
  // header, then the lines of some vehicles after another. Text: a table, a
  // line per vehicle and a column per shell headed SHELL=PENETRATION, each
  // as wide as its header or the widest result ("100.0%*"), a "*" after each
  // vehicle's best. Csv: a line per cell, vehicle, shell, penetration,
  // result, percent, best, hits_50, hits_90, hits_99. Json: no header; one
  // object per vehicle, {"vehicle":NAME,"cells":[{"shell","penetration",
  // "result","percent","best","hits_needed"},...]}.
  virtual void MatchupsHeader(std::string& out, const MatchupsFrame& frame) const = 0;
  virtual void MatchupsLines(std::string& out, const MatchupsFrame& frame,
                             std::span<const std::string> vehicleNames,
                             std::span<const MatchupRow> rows) const = 0;
};

// The writer of each format.
const ResultWriter& TextWriter();
const ResultWriter& CsvWriter();
const ResultWriter& JsonWriter();
const ResultWriter& WriterFor(OutputFormat format);

// A sweep over several shell types, or hits, as lines of cells between
// `separator`s, the first line naming the columns: text and csv write them
// alike.
void AppendSweepCells(std::string& out, const SweepTable& table, char separator);
void AppendHitsCells(std::string& out, const HitsTable& table, char separator);

}  // namespace armorchance::cli
