#pragma once
// How one calculation is written out: the window's result text, a breakdown
// table of the rows, a CSV row or a JSON object.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/entry_notes.h"
#include "rules/calc_state.h"
#include "services/calculate.h"

namespace armorchance::cli {

enum class OutputFormat { Text, Csv, Json };

// One calculation as it stands after Calculate: its inputs, the state it
// left and the text it returned.
struct CalculationView {
  const Target& inputs;
  const CalcState& state;
  std::string_view resultText;
  const std::vector<EntryNote>* notes = nullptr;  // none: an empty "notes" in JSON
};

// The text the window shows, then a newline.
void AppendResultText(std::string& out, const CalculationView& calc);

// An aligned table: a line naming the game, shell type, penetration and
// deflection; one line per row with its armor text, kind, chance in percent
// and, for row "10" and the cupola, how they were blended; the result last.
void AppendBreakdown(std::string& out, const CalculationView& calc);

// The penetration, a tab, the result text.
void AppendSweepLine(std::string& out, const CalculationView& calc);

// Columns penetration, result, percent. A batch says what each line
// computed: game, shell, deflection, penetration, result, percent, error;
// the error is empty in a result's row and, in a failed line's row, the
// only field that is not.
void AppendCsvHeader(std::string& out, bool batch);
void AppendCsvRow(std::string& out, const CalculationView& calc, bool batch);

// One JSON object on one line: game, shell, deflection, penetration, result,
// percent, rows, notes. A game, shell or kind index that names no item of its
// group is written as that integer. With `breakdown` each row also has its
// "weight" in the mean: 1, 0.7 (row "10" blended with a cupola), 0.3 (the
// cupola) or 0 (no cupola).
void AppendJsonResult(std::string& out, const CalculationView& calc, bool breakdown = false);

// A batch line that could not be calculated, in the given format:
// "error: line N: ..." / {"line":N,"error":"..."} / a CSV row with only
// the error field, "line N: ...". A blank input line gives an empty line.
void AppendErrorLine(std::string& out, OutputFormat format, std::uint64_t lineNumber,
                     std::string_view message);

}  // namespace armorchance::cli
