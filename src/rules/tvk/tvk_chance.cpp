#include "rules/tvk/tvk_chance.h"

#include "rules/bolted_on_weighting.h"
#include "rules/extended.h"

namespace armorchance {
namespace tvk {
namespace {

constexpr KindSet kSlopedKinds{1};
constexpr KindSet kRoundKinds{2};

// One block's count of one slot as it goes into the row total. Under
// Deflection the block's own count is discarded for the deflection table's,
// which weights bolted-on armor itself, so the weighting applies once.
double BlockCount(const ChanceRules& rules, const Block& block, const CalcState& state, int row,
                  int slot) {
  if (state.Deflection && rules.deflection != nullptr) return rules.deflection(state, row, slot);
  const ArmorRecord& r = state.ArmorTable[static_cast<std::size_t>(row)];
  const double v = slot == 1 ? r.First : r.Second;
  const int count = CountBlock(block, TestInputs{Extended(state.Penetration), v, r.First});
  return WeightBoltedOn(count, slot, r.Marker);
}

}  // namespace

double RowChance(const ChanceRules& rules, const CalcState& state, int row) {
  const ArmorRecord& r = state.ArmorTable[static_cast<std::size_t>(row)];
  // A second value of 0 is no second slot; a negative one counts.
  const bool twoSlots = r.Second != 0;

  // Weighted counts need not be whole: each sum is rounded from Extended.
  double total = 0;
  const auto add = [&](const Block& block, int slot) {
    total = ToDouble(Extended(total) + Extended(BlockCount(rules, block, state, row, slot)));
  };
  for (int slot = 1; slot <= (twoSlots ? 2 : 1); ++slot) {
    // The second value of "5/5r" is round armor, whatever the row's Kind.
    const bool roundedSecond = slot == 2 && r.Marker == kMarkerRounded;
    if (!roundedSecond && rules.normalKinds.Contains(r.Kind)) add(rules.normal, slot);
    if (!roundedSecond && rules.sloped && kSlopedKinds.Contains(r.Kind)) add(*rules.sloped, slot);
    if (roundedSecond || kRoundKinds.Contains(r.Kind)) add(rules.round, slot);
  }
  const Extended divisor(twoSlots ? 72 : 36);
  return ToDouble(Extended(total) / divisor);
}

}  // namespace tvk

double TvkApChance(const CalcState& state, int row) {
  return tvk::RowChance(tvk::kApRules, state, row);
}
double TvkApbcChance(const CalcState& state, int row) {
  return tvk::RowChance(tvk::kApbcRules, state, row);
}
double TvkApcrChance(const CalcState& state, int row) {
  return tvk::RowChance(tvk::kApcrRules, state, row);
}
double TvkHvapChance(const CalcState& state, int row) {
  return tvk::RowChance(tvk::kHvapRules, state, row);
}
double TvkApdsChance(const CalcState& state, int row) {
  return tvk::RowChance(tvk::kApdsRules, state, row);
}
double TvkHeatChance(const CalcState& state, int row) {
  return tvk::RowChance(tvk::kHeatRules, state, row);
}

}  // namespace armorchance
