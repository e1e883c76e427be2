#include "rules/tvk/calc_tvk.h"

#include "rules/average_rows.h"
#include "rules/choices.h"
#include "rules/extended.h"
#include "rules/tvk/tvk_chance.h"

namespace armorchance {
namespace {

// A hit row's bolted-on armor is counted as base plus add-on in the second
// slot. The cupola keeps its add-on as entered.
void MergeBoltedOnArmor(ArmorTableRows& table) {
  for (int row = kFirstHitRow; row <= kLastHitRow; ++row) {
    ArmorRecord& r = table[static_cast<std::size_t>(row)];
    if (r.Marker == kMarkerBoltedOn) r.Second = SumToDouble(r.First, r.Second);
  }
}

}  // namespace

void CalcTvk(CalcState& state, int shellTypeIndex) {
  state.ChancePercent = 0;
  MergeBoltedOnArmor(state.ArmorTable);
  const ShellType* shell = ShellTypeAt(shellTypeIndex);
  if (shell == nullptr) {
    AverageRowChances(state, nullptr);
    return;
  }
  // One penetration for the whole calculation: its thresholds are formed once.
  const tvk::PreparedChanceRules prepared =
      tvk::Prepare(tvk::RulesOf(shell->tvk), Extended(state.Penetration), state.Deflection);
  AverageRowChances(state,
                    [&prepared](const ArmorRecord& row) { return tvk::RowChance(prepared, row); });
}

}  // namespace armorchance
