// The text format: the result as the window shows it, and aligned tables.

#include <algorithm>

#include "cli/names.h"
#include "cli/result_output.h"
#include "cli/text_escapes.h"
#include "services/blend_wording.h"
#include "services/breakdown.h"

namespace armorchance::cli {
namespace {

// An armor text as a table cell: as typed, or quoted with escapes when it is
// empty or holds a control character, which would break the table.
std::string ArmorCell(std::string_view text) {
  const bool plain = !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
  return plain ? std::string(text) : JsonQuoted(text);
}

// The columns a cell takes: one for each UTF-8 character.
std::size_t Width(std::string_view cell) {
  return static_cast<std::size_t>(std::count_if(cell.begin(), cell.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void AppendPadded(std::string& out, std::string_view cell, std::size_t width) {
  out.append(cell);
  out.append(width - std::min(width, Width(cell)), ' ');
}

void AppendRightAligned(std::string& out, std::string_view cell, std::size_t width) {
  out.append(width - std::min(width, Width(cell)), ' ');
  out.append(cell);
}

void AppendResultText(std::string& out, const CalculationView& calc) {
  out.append(calc.resultText);
  out.push_back('\n');
}

// A line naming the game, shell type, penetration and deflection; one line
// per row; the result last.
void AppendBreakdown(std::string& out, const CalculationView& calc) {
  const Target& in = calc.inputs;
  out += NameOrIndex(GameName(in.gameIndex), in.gameIndex);
  out += ", ";
  out += NameOrIndex(ShellName(in.shellTypeIndex), in.shellTypeIndex);
  out += ", penetration ";
  AppendShortestDouble(out, calc.state.Penetration);
  out += calc.state.Deflection ? ", deflection on\n" : ", deflection off\n";

  struct Line {
    std::string row, armor, kind, chance;
    std::string note;
  };
  const Breakdown breakdown = BreakdownOf(calc.state);
  std::array<Line, kInputRows + 2> lines;
  lines[0] = {"row", "armor", "kind", "chance", {}};
  for (int r = 0; r < kInputRows; ++r) {
    const std::size_t i = static_cast<std::size_t>(r);
    const RowBreakdown& row = breakdown.rows[i];
    lines[i + 1] = {std::string(RowName(r)), ArmorCell(in.armorText[i]),
                    NameOrIndex(KindName(r, in.kindIndex[i]), in.kindIndex[i]), RowChanceText(row),
                    std::string(RowBlendNote(row))};
  }
  lines.back() = {"result", "", "", std::string(calc.resultText),
                  "the mean of the 8 hit rows, in percent"};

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
    const auto label = [](int shell) { return NameOrIndex(ShellName(shell), shell); };
    std::size_t width = std::string_view("shell").size();
    for (const ShellComparison& row : rows)
      width = std::max(width, label(row.shellTypeIndex).size());
    const auto cell = [](const ChanceResult& r, bool best) { return r.text + (best ? "*" : " "); };
    std::string header = "shell";
    header.append(width + 2 - header.size(), ' ');
    out += header + "result  deflection\n";
    for (const ShellComparison& row : rows) {
      std::string line = label(row.shellTypeIndex);
      line.append(width + 2 - line.size(), ' ');
      std::string plain = cell(row.plain, row.bestPlain);
      plain.append(plain.size() < 8 ? 8 - plain.size() : 0, ' ');
      line += plain + cell(row.deflection, row.bestDeflection);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out += line + "\n";
    }
  }

  void SweepColumns(std::string& out, const SweepTable& table) const override {
    AppendSweepCells(out, table, '\t');
  }
};

}  // namespace

const ResultWriter& TextWriter() {
  static const Text kWriter;
  return kWriter;
}

}  // namespace armorchance::cli
