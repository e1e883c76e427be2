/*
 * Holds what all writers share: begin hooks that write nothing unless a writer overrides them, the
 * choice of writer by format, and the cell layout that text and csv both use for sweeps and hits
 * tables. AppendCells reads a table row by row, with one row per whole number and one cell per
 * shell type, and writes a header line of column names first.
 */
#include "cli/result_output.h"

#include "rules/choice_names.h"
#include "text/plain_text.h"

namespace armorchance::cli {

// Writers that do not override these add nothing before their results or before a batch.
void ResultWriter::BeginResults(std::string&) const {}
void ResultWriter::BeginBatch(std::string&) const {}

const ResultWriter& WriterFor(OutputFormat format) {
  switch (format) {
    case OutputFormat::Text:
      return TextWriter();
    case OutputFormat::Csv:
      return CsvWriter();
    case OutputFormat::Json:
      return JsonWriter();
  }
  // Reached only for a value outside the three enumerators, such as one cast from an integer; such
  // a value falls back to text.
  return TextWriter();
}

namespace {

// `key` heads the first column, which holds each whole number from `from`
// to `to`; then one column per shell type.
template <typename Table>
void AppendCells(std::string& out, std::string_view key, const Table& table, char separator) {
  const std::size_t columns = table.shellTypes.size();
  out += key;
  for (int shell : table.shellTypes) {
    out.push_back(separator);
    out += NameOrIndex(ShellName(shell), shell);
  }
  out.push_back('\n');
  for (long long p = table.from; p <= table.to; ++p) {
    // Results are row-major, so the row of value p starts at (p - from) * columns; with from 100
    // and three shell types, p 102 starts at index 6.
    const ChanceResult* results =
        &table.results[static_cast<std::size_t>(p - table.from) * columns];
    AppendInteger(out, p);
    for (std::size_t s = 0; s < columns; ++s) {
      out.push_back(separator);
      out += results[s].text;
    }
    out.push_back('\n');
  }
}

}  // namespace

void AppendSweepCells(std::string& out, const SweepTable& table, char separator) {
  AppendCells(out, "penetration", table, separator);
}

void AppendHitsCells(std::string& out, const HitsTable& table, char separator) {
  AppendCells(out, "hits", table, separator);
}

}  // namespace armorchance::cli
