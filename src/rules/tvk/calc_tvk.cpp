#include "rules/tvk/calc_tvk.h"

#include "rules/average_rows.h"
#include "rules/extended.h"
#include "rules/tvk/tvk_chance.h"

namespace armorchance {
namespace {

RowChanceFunction TvkChanceFor(int shellTypeIndex) {
  switch (shellTypeIndex) {
    case 0:  // "AP"
    case 1:  // "APHE"
      return TvkApChance;
    case 2:  // "APBC"
      return TvkApbcChance;
    case 3:  // "APCR"
      return TvkApcrChance;
    case 4:  // "HVAP"
      return TvkHvapChance;
    case 5:  // "APDS"
      return TvkApdsChance;
    case 6:  // "HEAT"
      return TvkHeatChance;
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
  AverageRowChances(state, TvkChanceFor(shellTypeIndex));
}

}  // namespace armorchance
