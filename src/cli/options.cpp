/*
 * Builds the lines of --help that need the core's names and start values, and the list of names
 * offered for an unknown option. Each option_help function reads its default from StartInputs()
 * and its limits from the services' constants when it is called. The kOptions table reaches these
 * functions through HelpText, which calls them when the text is asked for.
 */
#include "cli/options.h"

#include "armor/input_rows.h"
#include "cli/shell_list_example.h"
#include "rules/choice_names.h"
#include "rules/choices.h"
#include "services/hits.h"
#include "services/start_values.h"
#include "services/sweep_penetration.h"
#include "services/volley.h"
#include "text/letter_case.h"

namespace armorchance::cli {
namespace {

// "a, b or c"
template <typename Names, typename Spell>
std::string Alternatives(const Names& names, Spell spell) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The last pair is joined by " or " and the others by ", ": three names give "a, b or c", two
    // give "a or b", one gives just itself, and none gives an empty text.
    if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
    out += spell(names[i]);
  }
  return out;
}

// Keeps a name's letter case, for the names shown as the core spells them.
std::string AsIs(std::string_view name) { return std::string(name); }

}  // namespace

namespace option_help {

std::string Game() {
  // The bracket holds the start value, found by indexing the names with the start inputs' game
  // index.
  return Alternatives(kGameNames, Lowered) + ", any letter case [" +
         Lowered(kGameNames[static_cast<std::size_t>(StartInputs().gameIndex)]) + "]";
}

std::string Shell() {
  return Alternatives(kShellTypeNames, AsIs) + ", any letter case [" +
         std::string(kShellTypeNames[static_cast<std::size_t>(StartInputs().shellTypeIndex)]) +
         "]; with --sweep or --hits also all, or a comma list such as " + ShellListExample();
}

std::string Deflection() {
  std::string words;
  for (const auto& [word, on] : kSwitchWords) {
    // Each on word starts a new group after ", ", and its off word follows after "/", so the
    // table's pairs read "on/off, true/false, yes/no, 1/0".
    words += (words.empty() ? "" : on ? ", " : "/") + std::string(word);
  }
  return "count with deflection [off]; --deflection=V sets it, V one of " + words;
}

std::string Penetration() {
  return "the text of the penetration box [" + StartInputs().penetrationText + "]";
}

std::string Armor() { return "one row's armor text; ROW is " + RowList() + "; repeatable"; }

std::string Kind() {
  return "one row's armor kind: " + Alternatives(kHitRowKindNames, AsIs) +
         " (cupola: " + Alternatives(kCupolaKindNames, AsIs) + "); repeatable";
}

std::string Sweep() {
  return "one result for each whole penetration from FROM to TO (FROM <= TO, negatives "
         "allowed, at most " +
         std::to_string(kMaxSweepPoints) + " values)";
}

std::string Hits() {
  return "the chance that at least one of N hits penetrates, for each N from FROM to TO (1 to " +
         std::to_string(kMaxHits) + "), as a column for each shell type";
}

std::string Volley() {
  return "exactly and at least k penetrations, k from 0 to the number of shots, and the "
         "expected number, when the shells of LIST hit together: each "
         "SHELL=PENETRATION[xHITS][@TOHIT], as in ap=8x2,heat=12 or ap=8x3@50, TOHIT the chance "
         "to hit in percent [100], 1 to " +
         std::to_string(kMaxVolleyHits) +
         " hits in all; or a saved loadout's name (as --loadout takes it), one hit of each "
         "shell";
}

}  // namespace option_help

std::string OptionList() {
  std::string list;
  for (const OptionRow& option : kOptions) {
    if (!list.empty()) list += ", ";
    // An option without a short name is offered by its long name, as --breakdown is.
    list += option.shortName.empty() ? option.longName : option.shortName;
  }
  return list;
}

}  // namespace armorchance::cli
