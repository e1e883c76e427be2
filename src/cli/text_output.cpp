// The text format: the result as the window shows it, and aligned tables.

#include <algorithm>
#include <optional>
#include <vector>

#include "cli/result_output.h"
#include "cli/volley_output.h"
#include "rules/choice_names.h"
#include "services/blend_wording.h"
#include "services/bolted_on_hint.h"
#include "services/breakdown.h"
#include "services/deflection_wording.h"
#include "services/hits.h"
#include "services/hits_wording.h"
#include "text/plain_text.h"
#include "text/shown_text.h"

namespace armorchance::cli {
namespace {

// The columns a cell takes: one for each UTF-8 character.
std::size_t Width(std::string_view cell) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte "é" takes
  // one column; a wide character also counts as one.
  return static_cast<std::size_t>(std::count_if(cell.begin(), cell.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void AppendPadded(std::string& out, std::string_view cell, std::size_t width) {
  out.append(cell);
  // A cell already wider than `width` gets no padding, rather than an underflowing count of
  // blanks.
  out.append(width - std::min(width, Width(cell)), ' ');
}

void AppendRightAligned(std::string& out, std::string_view cell, std::size_t width) {
  out.append(width - std::min(width, Width(cell)), ' ');
  out.append(cell);
}

// Lines of cells, each column as wide as its widest cell and two blanks
// after it, with no blanks at the end of a line.
void AppendTable(std::string& out, const std::vector<std::vector<std::string>>& lines) {
  // The widths grow to fit the longest line, so lines may hold different numbers of cells; a
  // shorter line just leaves the later columns unused.
  std::vector<std::size_t> widths;
  for (const auto& line : lines) {
    widths.resize(std::max(widths.size(), line.size()));
    for (std::size_t c = 0; c < line.size(); ++c) widths[c] = std::max(widths[c], Width(line[c]));
  }
  for (const auto& line : lines) {
    std::string text;
    for (std::size_t c = 0; c < line.size(); ++c) AppendPadded(text, line[c], widths[c] + 2);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text + "\n";
  }
}

// A matchups column's heading: SHELL=PENETRATION.
std::string MatchupHeading(const LoadoutShell& shell) {
  return NameOrIndex(ShellName(shell.shellTypeIndex), shell.shellTypeIndex) + "=" +
         TerminalText(shell.penetrationText);
}

// The widest cell of a result: "100.0%*".
constexpr std::size_t kWidestResult = 7;

// One line of the matchups table: its widths are known before any result
// is, so that the table is written as it goes.
void AppendMatchupLine(std::string& out, const MatchupsFrame& frame,
                       const std::vector<std::string>& cells) {
  std::string text;
  // The name width comes from the frame and was measured over every vehicle before any line was
  // written, so lines written in separate batches still align.
  AppendPadded(text, cells[0], frame.nameWidth + 2);
  for (std::size_t c = 1; c < cells.size(); ++c) {
    // Each result column is as wide as its heading or the widest result, whichever is more, plus
    // two blanks; the header line goes through the same sum.
    AppendPadded(text, cells[c],
                 std::max(kWidestResult, Width(MatchupHeading(frame.loadout[c - 1]))) + 2);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  out += text + "\n";
}

void AppendResultText(std::string& out, const CalculationView& calc) {
  out.append(calc.resultText);
  out.push_back('\n');
}

// A row's notes, those present, one after the other.
std::string JoinedNotes(std::string_view blend, std::string_view hint) {
  std::string notes(blend);
  // The separator appears only when both notes are present; when one is empty the other stands
  // alone.
  if (!notes.empty() && !hint.empty()) notes += "; ";
  notes += hint;
  return notes;
}

// A line naming the game, shell type, penetration and deflection; one line
// per row; the result last.
void AppendBreakdown(std::string& out, const CalculationView& calc) {
  const Target& in = calc.inputs;
  out += NameOrIndex(GameName(in.gameIndex), in.gameIndex);
  out += ", ";
  out += NameOrIndex(ShellName(in.shellTypeIndex), in.shellTypeIndex);
  out += ", penetration ";
  // Shows the penetration as the state holds it after Calculate read it, not as it was typed.
  AppendShortestDouble(out, calc.state.Penetration);
  out += ", ";
  out += DeflectionWordingOf(calc.state.Deflection).full;
  out += '\n';

  struct Line {
    std::string row, armor, kind, chance;
    std::string note;
  };
  const Breakdown breakdown = BreakdownOf(calc.state);
  // One heading line, one line per input row, then the result line.
  std::array<Line, kInputRows + 2> lines;
  lines[0] = {"row", "armor", "kind", "chance", {}};
  for (int r = 0; r < kInputRows; ++r) {
    const std::size_t i = static_cast<std::size_t>(r);
    const RowBreakdown& row = breakdown.rows[i];
    lines[i + 1] = {std::string(RowName(r)), TerminalText(in.armorText[i]),
                    NameOrIndex(KindName(r, in.kindIndex[i]), in.kindIndex[i]), RowChanceText(row),
                    JoinedNotes(RowBlendNote(row), BoltedOnHint(calc.state, in.gameIndex, r))};
  }
  // The result line leaves armor and kind empty; its chance cell holds the whole result text.
  lines.back() = {"result", "", "", std::string(calc.resultText),
                  "the mean of the 8 hit rows, in percent"};

  // Each column is as wide as its widest cell, counting the heading and result lines too.
  std::size_t rowWidth = 0, armorWidth = 0, kindWidth = 0, chanceWidth = 0;
  for (const Line& line : lines) {
    rowWidth = std::max(rowWidth, Width(line.row));
    armorWidth = std::max(armorWidth, Width(line.armor));
    kindWidth = std::max(kindWidth, Width(line.kind));
    chanceWidth = std::max(chanceWidth, Width(line.chance));
  }
  for (const Line& line : lines) {
    AppendPadded(out, line.row, rowWidth + 2);
    AppendPadded(out, line.armor, armorWidth + 2);
    AppendPadded(out, line.kind, kindWidth + 2);
    // The chance column is right-aligned with no padding after it; a note follows, after two
    // blanks, only when there is one.
    AppendRightAligned(out, line.chance, chanceWidth);
    if (!line.note.empty()) {
      out += "  ";
      out += line.note;
    }
    out.push_back('\n');
  }
}

class Text final : public ResultWriter {
 public:
  void Result(std::string& out, const CalculationView& calc, bool breakdown) const override {
    if (breakdown) {
      AppendBreakdown(out, calc);
    } else {
      AppendResultText(out, calc);
    }
  }

  void SweepResult(std::string& out, const CalculationView& calc) const override {
    // The penetration comes from the state, so each sweep line shows the value Calculate read from
    // the retyped box.
    AppendShortestDouble(out, calc.state.Penetration);
    out.push_back('\t');
    AppendResultText(out, calc);
  }

  void BatchResult(std::string& out, const CalculationView& calc) const override {
    AppendResultText(out, calc);
  }

  void BatchError(std::string& out, std::uint64_t lineNumber,
                  std::string_view message) const override {
    out += "error: line " + std::to_string(lineNumber) + ": ";
    out += message;
    out.push_back('\n');
  }

  void Comparison(std::string& out,
                  const std::array<ShellComparison, kShellTypeCount>& rows) const override {
    const std::string hitsHeader = HitsNeededCellHeading();
    // The hits heading appears twice: once after the plain result and once after the deflection
    // result.
    std::vector<std::vector<std::string>> lines = {
        {"shell", "result", hitsHeader, "deflection", hitsHeader}};
    for (const ShellComparison& row : rows) {
      lines.push_back({NameOrIndex(ShellName(row.shellTypeIndex), row.shellTypeIndex),
                       row.plain.text + (row.bestPlain ? "*" : ""),
                       HitsNeededCell(HitsNeededOf(row.plain.percent)),
                       row.deflection.text + (row.bestDeflection ? "*" : ""),
                       HitsNeededCell(HitsNeededOf(row.deflection.percent))});
    }
    AppendTable(out, lines);
  }

  void SweepColumns(std::string& out, const SweepTable& table) const override {
    AppendSweepCells(out, table, '\t');
  }

  void HitsColumns(std::string& out, const HitsTable& table) const override {
    AppendHitsCells(out, table, '\t');
  }

  // The text volley ignores the lines and writes only the figures, in tab-separated columns.
  void Volley(std::string& out, std::span<const VolleyLine>,
              const VolleyFigures& figures) const override {
    AppendVolleyCells(out, figures, "exactly", "at least", '\t');
  }

  // Without the hits needed, so that a loadout of every shell type stays
  // within 80 columns.
  void MatchupsHeader(std::string& out, const MatchupsFrame& frame) const override {
    std::vector<std::string> line(1, "vehicle");
    for (const LoadoutShell& shell : frame.loadout) line.push_back(MatchupHeading(shell));
    AppendMatchupLine(out, frame, line);
  }

  void MatchupsLines(std::string& out, const MatchupsFrame& frame,
                     std::span<const std::string> vehicleNames,
                     std::span<const MatchupRow> rows) const override {
    std::vector<std::string> line;
    for (std::size_t v = 0; v < rows.size(); ++v) {
      // One vector is reused for every vehicle and reset to that vehicle's name; names and rows
      // share indexes.
      line.assign(1, TerminalText(vehicleNames[v]));
      for (const MatchupCell& cell : rows[v].cells) {
        line.push_back(cell.result.text + (cell.best ? "*" : ""));
      }
      AppendMatchupLine(out, frame, line);
    }
  }
};

}  // namespace

// Measured after TerminalText because MatchupsLines writes each name through it, so the width fits
// the text actually written.
std::size_t MatchupNameWidth(std::string_view name) { return Width(TerminalText(name)); }

const ResultWriter& TextWriter() {
  // A function-local static, built on the first call and then returned to every caller.
  static const Text kWriter;
  return kWriter;
}

}  // namespace armorchance::cli
