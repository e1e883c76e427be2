/*
 * Writes a volley as one line. It runs Calculate on a fresh CalcState for each line to get the
 * penetration the rules read, then appends Volley's chance of at least one penetration.
 */
#include "services/volley_wording.h"

#include "rules/calc_state.h"
#include "rules/choices.h"
#include "services/calculate.h"
#include "text/shortest_double.h"

namespace armorchance {

std::string VolleyLineText(const Target& target, std::span<const VolleyLine> lines) {
  // Faulty lines give an empty text. The check also keeps the shell type index within
  // kShellTypeNames and makes atLeast[1] exist.
  if (VolleyFault(lines)) return {};
  std::string out = "Volley of ";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const VolleyLine& line = lines[i];
    Target shot = target;
    shot.shellTypeIndex = line.shellTypeIndex;
    shot.penetrationText = line.penetrationText;
    CalcState state;
    Calculate(state, shot);
    if (i > 0) out += ", ";
    out += kShellTypeNames[static_cast<std::size_t>(line.shellTypeIndex)];
    out += " " + std::to_string(static_cast<long long>(state.Penetration));
    if (line.hits > 1) out += " x" + std::to_string(line.hits);
    if (line.toHitPercent < 100) {
      out += " (";
      AppendShortestText(out, line.toHitPercent);
      out += "% to hit)";
    }
  }
  out += ": " + Volley(target, lines).atLeast[1].text + " that at least one gets through";
  return out;
}

}  // namespace armorchance
