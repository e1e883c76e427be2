#include "cli/result_output.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "cli/names.h"
#include "cli/text_escapes.h"
#include "services/breakdown.h"
#include "services/format_chance_text.h"

namespace armorchance::cli {
namespace {

void AppendNameOrIndex(std::string& out, std::optional<std::string_view> name, int index) {
  if (name) {
    AppendJsonString(out, *name);
  } else {
    AppendInteger(out, index);
  }
}

std::string NameOrIndex(std::optional<std::string_view> name, int index) {
  return name ? std::string(*name) : std::to_string(index);
}

// How row "10" and the cupola entered the average.
std::string_view BlendNote(RowWeight weight) {
  switch (weight) {
    case RowWeight::kWhole:
      return {};
    case RowWeight::kBlendedRow:
      return "weight 0.7, blended with the cupola's 0.3";
    case RowWeight::kBlendedCupola:
      return "weight 0.3, blended with row 10's 0.7";
    case RowWeight::kNotCounted:
      return "not counted: no cupola (armor 0 or less)";
  }
  return {};
}

// The share of a row in the mean, before the division by 8.
std::string_view WeightText(RowWeight weight) {
  switch (weight) {
    case RowWeight::kWhole:
      return "1";
    case RowWeight::kBlendedRow:
      return "0.7";
    case RowWeight::kBlendedCupola:
      return "0.3";
    case RowWeight::kNotCounted:
      return "0";
  }
  return "0";
}

// {"row":"10","armor": for each row, made once: a batch writes them on
// every line.
const std::array<std::string, kInputRows>& RowPrefixes() {
  static const std::array<std::string, kInputRows> kPrefixes = [] {
    std::array<std::string, kInputRows> prefixes;
    for (int r = 0; r < kInputRows; ++r) {
      std::string& p = prefixes[static_cast<std::size_t>(r)];
      p = "{\"row\":";
      AppendJsonString(p, RowName(r));
      p += ",\"armor\":";
    }
    return prefixes;
  }();
  return kPrefixes;
}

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

}  // namespace

void AppendResultText(std::string& out, const CalculationView& calc) {
  out.append(calc.resultText);
  out.push_back('\n');
}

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
    std::string note(BlendNote(row.weight));
    if (r == 0 && row.weight == RowWeight::kWhole) note = "weight 1: no cupola";
    lines[i + 1] = {std::string(RowName(r)), ArmorCell(in.armorText[i]),
                    NameOrIndex(KindName(r, in.kindIndex[i]), in.kindIndex[i]),
                    row.chance ? FormatChanceText(*row.chance * 100) : "-", std::move(note)};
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

void AppendSweepLine(std::string& out, const CalculationView& calc) {
  AppendShortestDouble(out, calc.state.Penetration);
  out.push_back('\t');
  out.append(calc.resultText);
  out.push_back('\n');
}

void AppendCsvHeader(std::string& out, bool batch) {
  out += batch ? "game,shell,deflection,penetration,result,percent,error\n"
               : "penetration,result,percent\n";
}

void AppendCsvRow(std::string& out, const CalculationView& calc, bool batch) {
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
  if (batch) out.push_back(',');
  out.push_back('\n');
}

void AppendJsonResult(std::string& out, const CalculationView& calc, bool breakdown) {
  const Target& in = calc.inputs;
  std::optional<Breakdown> parts;
  if (breakdown) parts = BreakdownOf(calc.state);
  out += "{\"game\":";
  AppendNameOrIndex(out, GameName(in.gameIndex), in.gameIndex);
  out += ",\"shell\":";
  AppendNameOrIndex(out, ShellName(in.shellTypeIndex), in.shellTypeIndex);
  out += calc.state.Deflection ? ",\"deflection\":true" : ",\"deflection\":false";
  out += ",\"penetration\":";
  AppendShortestDouble(out, calc.state.Penetration);
  out += ",\"result\":";
  AppendJsonString(out, calc.resultText);
  out += ",\"percent\":";
  AppendShortestDouble(out, calc.state.ChancePercent);
  out += ",\"rows\":[";
  for (int r = 0; r < kInputRows; ++r) {
    const std::size_t i = static_cast<std::size_t>(r);
    if (r > 0) out.push_back(',');
    out += RowPrefixes()[i];
    AppendJsonString(out, in.armorText[i]);
    out += ",\"kind\":";
    AppendNameOrIndex(out, KindName(r, in.kindIndex[i]), in.kindIndex[i]);
    out += ",\"chance\":";
    if (const std::optional<double> chance =
            calc.state.rowChance[static_cast<std::size_t>(TableRowOf(r))]) {
      AppendShortestDouble(out, *chance);
    } else {
      out += "null";
    }
    if (parts) {
      out += ",\"weight\":";
      out += WeightText(parts->rows[i].weight);
    }
    out.push_back('}');
  }
  out.push_back(']');
  AppendJsonNotes(
      out, calc.notes ? std::span<const EntryNote>(*calc.notes) : std::span<const EntryNote>());
  out += "}\n";
}

void AppendErrorLine(std::string& out, OutputFormat format, std::uint64_t lineNumber,
                     std::string_view message) {
  const std::string where = "line " + std::to_string(lineNumber) + ": ";
  switch (format) {
    case OutputFormat::Text:
      out += "error: ";
      out += where;
      out += message;
      break;
    case OutputFormat::Json:
      out += "{\"line\":";
      AppendInteger(out, static_cast<long long>(lineNumber));
      out += ",\"error\":";
      AppendJsonString(out, message);
      out.push_back('}');
      break;
    case OutputFormat::Csv:
      out += ",,,,,,";
      AppendCsvField(out, where + std::string(message));
      break;
  }
  out.push_back('\n');
}

}  // namespace armorchance::cli
