/*
 * Turns a Target into a filled CalcState and a result text. It clears the table, parses each input
 * row's entry into its table row and reduces the penetration text to its first value. It then runs
 * the chosen game's evaluator under an X87PrecisionScope and formats the ChancePercent left in the
 * state.
 */
#include "services/calculate.h"

#include <optional>

#include "armor/parse_armor_entry.h"
#include "rules/steelmarch/calc_steelmarch.h"
#include "rules/tvk/calc_tvk.h"
#include "rules/x87_precision.h"
#include "services/format_chance_text.h"

namespace armorchance {

std::string Calculate(CalcState& state, const Target& target) {
  ClearArmorTable(state.ArmorTable);
  for (int row = 0; row < kInputRows; ++row) {
    const std::size_t i = static_cast<std::size_t>(row);
    ArmorRecord& r = state.ArmorTable[static_cast<std::size_t>(TableRowOf(row))];
    // The kind is stored as its item index, held as a double.
    r.Kind = static_cast<double>(target.kindIndex[i]);
    ParseArmorEntry(target.armorText[i], r.First, r.Second, r.Marker);
  }
  // The cupola's group offers "normal" and "round" only: its item 1 is round.
  ArmorRecord& cupola = state.ArmorTable[kCupolaRow];
  if (cupola.Kind == kKindSloped) cupola.Kind = kKindRound;

  // Only the first value of the penetration text counts: 8r, 8/9 and 8+3 are 8.
  double second = 0;
  double marker = 0;
  // Penetration starts at 0 whatever the last calculation left, before the text is parsed into it.
  state.Penetration = 0;
  ParseArmorEntry(target.penetrationText, state.Penetration, second, marker);

  state.Deflection = target.deflection;
  // Held until the function returns, so the evaluator runs at 64-bit x87 precision and the
  // caller's control word is restored after.
  const X87PrecisionScope precision;
  if (const std::optional<Game> game = GameAt(target.gameIndex)) {
    switch (*game) {
      case Game::kSteelmarch:
        CalcSteelmarch(state, target.shellTypeIndex);
        break;
      case Game::kTvk:
        CalcTvk(state, target.shellTypeIndex);
        break;
    }
  }
  return FormatChanceText(state.ChancePercent);
}

}  // namespace armorchance
