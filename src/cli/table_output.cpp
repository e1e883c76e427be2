/*
 * Writes a shell comparison and a penetration sweep in each output format, switching on the format
 * inside each function rather than going through a writer. Shell types are labelled by name, or by
 * index when they have none. The sweep reads one row-major row of results per penetration, one
 * cell per shell type.
 */
#include "cli/table_output.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "cli/names.h"
#include "cli/text_escapes.h"

namespace armorchance::cli {
namespace {

// Falls back to the decimal index when ShellName gives no name, so an index out of range still
// labels its line.
std::string ShellLabel(int index) {
  const std::optional<std::string_view> name = ShellName(index);
  return name ? std::string(*name) : std::to_string(index);
}

}  // namespace

void AppendComparison(std::string& out, OutputFormat format,
                      const std::array<ShellComparison, kShellTypeCount>& rows) {
  switch (format) {
    case OutputFormat::Text: {
      // The label column is as wide as its widest label, never narrower than the five letters of
      // "shell", plus two blanks.
      std::size_t width = std::string_view("shell").size();
      for (const ShellComparison& row : rows)
        width = std::max(width, ShellLabel(row.shellTypeIndex).size());
      // A best result gets "*" and any other gets a blank, so every cell has the same length
      // whether marked or not.
      const auto cell = [](const ChanceResult& r, bool best) {
        return r.text + (best ? "*" : " ");
      };
      std::string header = "shell";
      header.append(width + 2 - header.size(), ' ');
      out += header + "result  deflection\n";
      for (const ShellComparison& row : rows) {
        std::string line = ShellLabel(row.shellTypeIndex);
        line.append(width + 2 - line.size(), ' ');
        std::string plain = cell(row.plain, row.bestPlain);
        // Pads the plain cell to eight bytes so the deflection column lines up; a longer cell gets
        // no padding and pushes that column right.
        plain.append(plain.size() < 8 ? 8 - plain.size() : 0, ' ');
        line += plain + cell(row.deflection, row.bestDeflection);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
      }
      break;
    }
    case OutputFormat::Csv:
      out += "shell,result,percent,best,deflection_result,deflection_percent,deflection_best\n";
      for (const ShellComparison& row : rows) {
        AppendCsvField(out, ShellLabel(row.shellTypeIndex));
        // The plain and deflection results share one loop, each writing result, percent and best
        // in the order the header names them.
        for (const auto& [r, best] : {std::pair{&row.plain, row.bestPlain},
                                      std::pair{&row.deflection, row.bestDeflection}}) {
          out.push_back(',');
          AppendCsvField(out, r->text);
          out.push_back(',');
          AppendShortestDouble(out, r->percent);
          out += best ? ",true" : ",false";
        }
        out.push_back('\n');
      }
      break;
    case OutputFormat::Json:
      for (const ShellComparison& row : rows) {
        out += "{\"shell\":";
        AppendJsonString(out, ShellLabel(row.shellTypeIndex));
        // The prefix is empty for the plain result and "deflection_" for the other, which gives
        // result, percent and best, then deflection_result and so on.
        for (const auto& [prefix, r, best] :
             {std::tuple{"", &row.plain, row.bestPlain},
              std::tuple{"deflection_", &row.deflection, row.bestDeflection}}) {
          out += std::string(",\"") + prefix + "result\":";
          AppendJsonString(out, r->text);
          out += std::string(",\"") + prefix + "percent\":";
          AppendShortestDouble(out, r->percent);
          out += std::string(",\"") + prefix + "best\":" + (best ? "true" : "false");
        }
        out += "}\n";
      }
      break;
  }
}

void AppendSweepTable(std::string& out, OutputFormat format, const SweepTable& table) {
  const std::size_t columns = table.shellTypes.size();
  // Text uses tabs and csv commas; json uses neither and gets no header line.
  const char separator = format == OutputFormat::Csv ? ',' : '\t';
  if (format != OutputFormat::Json) {
    out += "penetration";
    for (int shell : table.shellTypes) {
      out.push_back(separator);
      out += ShellLabel(shell);
    }
    out.push_back('\n');
  }
  for (long long p = table.from; p <= table.to; ++p) {
    const ChanceResult* results =
        &table.results[static_cast<std::size_t>(p - table.from) * columns];
    if (format == OutputFormat::Json) {
      out += "{\"penetration\":";
      AppendInteger(out, p);
      out += ",\"results\":{";
      for (std::size_t s = 0; s < columns; ++s) {
        if (s > 0) out.push_back(',');
        AppendJsonString(out, ShellLabel(table.shellTypes[s]));
        out += ":{\"result\":";
        AppendJsonString(out, results[s].text);
        out += ",\"percent\":";
        AppendShortestDouble(out, results[s].percent);
        out.push_back('}');
      }
      out += "}}\n";
      // A json row is complete here, so the tab or comma cells below are skipped.
      continue;
    }
    AppendInteger(out, p);
    for (std::size_t s = 0; s < columns; ++s) {
      out.push_back(separator);
      out += results[s].text;
    }
    out.push_back('\n');
  }
}

}  // namespace armorchance::cli
