/*
 * Assembles a plain-text summary for a terminal: the optional vehicle name, then the situation and
 * result. Below those come the hits needed, then the best shell types for the target's own
 * Deflection, and an optional volley line and link. The result comes from a fresh CalcState, whose
 * penetration and chance are then read for the situation and hits lines.
 */
#include "services/summary_wording.h"

#include <cstddef>

#include "rules/calc_state.h"
#include "rules/choices.h"
#include "services/calculate.h"
#include "services/compare_shells.h"
#include "services/deflection_wording.h"
#include "services/hits.h"
#include "services/hits_wording.h"
#include "services/volley_wording.h"
#include "text/shown_text.h"

namespace armorchance {
namespace {

// A text from outside on a line of its own, as a terminal shows it.
void AppendLine(std::string& out, std::string_view text) {
  // Outside text goes through TerminalText before being written.
  out += TerminalText(text);
  out += '\n';
}

// A name of a list of choices, or the index where it selects none.
template <typename Names>
std::string NameOf(const Names& names, int index, std::string_view what) {
  // An index outside the list falls back to the label and the number: game -1 becomes "game -1".
  if (index >= 0 && static_cast<std::size_t>(index) < names.size()) {
    return std::string(names[static_cast<std::size_t>(index)]);
  }
  return std::string(what) + " " + std::to_string(index);
}

}  // namespace

std::string SituationText(const Target& target, double penetration) {
  std::string out = NameOf(kGameNames, target.gameIndex, "game") + ", " +
                    NameOf(kShellTypeNames, target.shellTypeIndex, "shell type") +
                    ", penetration " + std::to_string(static_cast<long long>(penetration));
  if (target.deflection) out += ", " + std::string(DeflectionWordingOf(true).added);
  return out;
}

std::string SummaryText(const Target& target, std::string_view vehicleName, std::string_view link,
                        std::string (*showName)(std::string_view),
                        std::span<const VolleyLine> volley) {
  std::string out;
  if (!vehicleName.empty()) out += showName(vehicleName) + "\n";

  // Calculate must run first: SituationText and HitsNeededOf read the Penetration and
  // ChancePercent it leaves in this fresh state.
  CalcState state;
  const std::string result = Calculate(state, target);
  out += SituationText(target, state.Penetration);
  out += ": " + result + "\n";

  const HitsNeeded needed = HitsNeededOf(state.ChancePercent);
  out += "Hits needed:";
  for (std::size_t t = 0; t < needed.size(); ++t) {
    out += t == 0 ? " " : ", ";
    // A reached threshold shows the bare count; an unreached one reads "over 1000".
    out += needed[t] ? std::to_string(*needed[t]) : HitsNeededText(needed[t]);
    out += " for " + HitsThresholdText(kHitsThresholds[t]);
  }
  out += "\n";

  // The column of the target's own Deflection.
  std::string best;
  std::string bestText;
  std::size_t bestCount = 0;
  for (const ShellComparison& shell : CompareShells(target)) {
    // Only the best flag of the column that matches target.deflection is consulted.
    if (!(target.deflection ? shell.bestDeflection : shell.bestPlain)) continue;
    // With an empty label, an out-of-range index shows as " 7".
    best += (bestCount++ == 0 ? "" : ", ") + NameOf(kShellTypeNames, shell.shellTypeIndex, "");
    // The text in parentheses is that of the last best shell in CompareShells' order.
    bestText = (target.deflection ? shell.deflection : shell.plain).text;
  }
  // A single best shell takes the singular heading, and ties list every name separated by commas.
  out += (bestCount == 1 ? "Best shell type: " : "Best shell types: ") + best + " (" + bestText +
         ")\n";

  if (const std::string line = VolleyLineText(target, volley); !line.empty()) out += line + "\n";
  // The link goes through AppendLine and TerminalText, while the vehicle name goes through the
  // caller's showName.
  if (!link.empty()) AppendLine(out, link);
  return out;
}

}  // namespace armorchance
