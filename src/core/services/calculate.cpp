#include "services/calculate.h"

#include "armor/parse_armor_entry.h"
#include "rules/steelmarch/calc_steelmarch.h"
#include "rules/tvk/calc_tvk.h"
#include "services/format_chance_text.h"

namespace armorchance {

std::string Calculate(CalcState& state, const CalculateInputs& in) {
  ClearArmorTable(state.ArmorTable);
  for (int row = 1; row <= kCupolaRow; ++row) {
    const std::size_t i = static_cast<std::size_t>(row - 1);
    ArmorRecord& r = state.ArmorTable[static_cast<std::size_t>(row)];
    r.Kind = static_cast<double>(in.kindIndex[i]);
    ParseArmorEntry(in.armorText[i], r.First, r.Second, r.Marker);
  }
  // The cupola's group offers "normal" and "round" only: its item 1 is round.
  ArmorRecord& cupola = state.ArmorTable[kCupolaRow];
  if (cupola.Kind == kKindSloped) cupola.Kind = kKindRound;

  // Only the first value of the penetration text counts: 8r, 8/9 and 8+3 are 8.
  double second = 0;
  double marker = 0;
  state.Penetration = 0;
  ParseArmorEntry(in.penetrationText, state.Penetration, second, marker);

  if (in.gameIndex == kGameSteelmarch) {
    CalcSteelmarch(state, in.shellTypeIndex);
  } else if (in.gameIndex == kGameTvk) {
    CalcTvk(state, in.shellTypeIndex);
  }
  return FormatChanceText(state.ChancePercent);
}

}  // namespace armorchance
