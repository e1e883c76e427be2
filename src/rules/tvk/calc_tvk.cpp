#include "rules/tvk/calc_tvk.h"

#include "rules/average_rows.h"
#include "rules/extended.h"
#include "rules/tvk/tvk_chance.h"

namespace armorchance {
namespace {

// The rules of the chance function that each shell type calls: TvkApChance,
// TvkApbcChance, TvkApcrChance, TvkHvapChance, TvkApdsChance and
// TvkHeatChance walk these with one skeleton.
const tvk::ChanceRules* TvkRulesFor(int shellTypeIndex) {
  switch (shellTypeIndex) {
    case 0:  // "AP"
    case 1:  // "APHE"
      return &tvk::kApRules;
    case 2:  // "APBC"
      return &tvk::kApbcRules;
    case 3:  // "APCR"
      return &tvk::kApcrRules;
    case 4:  // "HVAP"
      return &tvk::kHvapRules;
    case 5:  // "APDS"
      return &tvk::kApdsRules;
    case 6:  // "HEAT"
      return &tvk::kHeatRules;
    default:
      return nullptr;
  }
}

// A hit row's bolted-on armor is counted as base plus add-on in the second
// slot. The cupola keeps its add-on as entered.
void MergeBoltedOnArmor(ArmorTableRows& table) {
  for (int row = kFirstHitRow; row <= kLastHitRow; ++row) {
    ArmorRecord& r = table[static_cast<std::size_t>(row)];
    if (r.Marker == kMarkerBoltedOn) r.Second = ToDouble(Extended(r.First) + Extended(r.Second));
  }
}

}  // namespace

void CalcTvk(CalcState& state, int shellTypeIndex) {
  state.ChancePercent = 0;
  MergeBoltedOnArmor(state.ArmorTable);
  const tvk::ChanceRules* rules = TvkRulesFor(shellTypeIndex);
  if (rules == nullptr) {
    AverageRowChances(state, nullptr);
    return;
  }
  // One penetration for the whole calculation: its thresholds are formed once.
  const tvk::PreparedChanceRules prepared =
      tvk::Prepare(*rules, Extended(state.Penetration), state.Deflection);
  AverageRowChances(
      state, [&prepared](const CalcState& s, int row) { return tvk::RowChance(prepared, s, row); });
}

}  // namespace armorchance
