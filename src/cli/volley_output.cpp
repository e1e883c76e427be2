/*
 * Writes a volley's figures to the end of a caller's string, either as separated cells or as one
 * JSON object. Both writers walk figures.exactly and figures.atLeast by the same k. The JSON
 * writer also indexes figures.lineResults by line, so each of these arrays must be at least as
 * long as the list it is paired with.
 */
#include "cli/volley_output.h"

#include "rules/choice_names.h"
#include "text/json_string.h"
#include "text/plain_text.h"

namespace armorchance::cli {
namespace {

// "text":"27.1%","text_percent":27.08...
void AppendChance(std::string& out, std::string_view key, const ChanceResult& chance) {
  // Writes two members: the key with the shown text, then key_percent with the double behind it in
  // shortest form.
  out += '"';
  out += key;
  out += "\":";
  AppendJsonString(out, chance.text);
  out += ",\"";
  out += key;
  out += "_percent\":";
  AppendShortestDouble(out, chance.percent);
}

}  // namespace

void AppendVolleyCells(std::string& out, const VolleyFigures& figures, std::string_view exactly,
                       std::string_view atLeast, char separator) {
  out += 'k';
  out += separator;
  out += exactly;
  out += separator;
  out += atLeast;
  out += '\n';
  // atLeast is read at each k of exactly, so it must have at least as many entries.
  for (std::size_t k = 0; k < figures.exactly.size(); ++k) {
    AppendInteger(out, static_cast<long long>(k));
    out += separator;
    out += figures.exactly[k].text;
    out += separator;
    out += figures.atLeast[k].text;
    out += '\n';
  }
  out += "expected";
  out += separator;
  out += figures.expectedText;
  out += '\n';
}

void AppendVolleyJson(std::string& out, std::span<const VolleyLine> lines,
                      const VolleyFigures& figures) {
  out += "{\"lines\":[";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A comma goes before every element but the first, so an empty span gives "lines":[].
    if (i > 0) out += ',';
    const int shell = lines[i].shellTypeIndex;
    out += "{\"shell\":";
    // A shell index with no name is written as its number in a string, e.g. index 12 gives "12".
    AppendJsonString(out, NameOrIndex(ShellName(shell), shell));
    out += ",\"penetration\":";
    AppendJsonString(out, lines[i].penetrationText);
    out += ",\"hits\":";
    AppendInteger(out, lines[i].hits);
    out += ",\"to_hit\":";
    AppendShortestDouble(out, lines[i].toHitPercent);
    out += ",\"result\":";
    AppendJsonString(out, figures.lineResults[i].text);
    out += ",\"percent\":";
    AppendShortestDouble(out, figures.lineResults[i].percent);
    out += '}';
  }
  out += "],\"counts\":[";
  for (std::size_t k = 0; k < figures.exactly.size(); ++k) {
    if (k > 0) out += ',';
    out += "{\"k\":";
    AppendInteger(out, static_cast<long long>(k));
    out += ',';
    AppendChance(out, "exactly", figures.exactly[k]);
    out += ',';
    AppendChance(out, "at_least", figures.atLeast[k]);
    out += '}';
  }
  out += "],\"expected\":";
  AppendShortestDouble(out, figures.expected);
  out += ",\"expected_text\":";
  AppendJsonString(out, figures.expectedText);
  // The object ends with a newline, making it a whole output line.
  out += "}\n";
}

}  // namespace armorchance::cli
