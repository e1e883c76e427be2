#include "rules/tvk/tvk_chance.h"

#include "rules/bolted_on_weighting.h"
#include "rules/extended.h"
#include "rules/rules_by_chance.h"

namespace armorchance {
namespace tvk {
namespace {

constexpr KindSet kSlopedKinds{1};
constexpr KindSet kRoundKinds{2};

// One block's count of one slot as it goes into the row total. Under
// Deflection the block's own count is discarded for the deflection table's,
// which weights bolted-on armor itself, so the weighting applies once.
double BlockCount(const PreparedChanceRules& rules, const std::optional<PreparedBlock>& block,
                  const ArmorRecord& r, int slot) {
  if (rules.deflection) return DeflectionCount(*rules.deflection, r, slot);
  const double v = slot == 1 ? r.First : r.Second;
  return WeightBoltedOn(CountBlock(*block, v), slot, r.Marker);
}

std::optional<PreparedBlock> PrepareIfAny(const Block* block, const Extended& P) {
  if (block == nullptr) return std::nullopt;
  return Prepare(*block, P);
}

constexpr RulesByChance<TvkChance, ChanceRules, 6> kRulesOf({{
    {TvkChance::kAp, &kApRules},
    {TvkChance::kApbc, &kApbcRules},
    {TvkChance::kApcr, &kApcrRules},
    {TvkChance::kHvap, &kHvapRules},
    {TvkChance::kApds, &kApdsRules},
    {TvkChance::kHeat, &kHeatRules},
}});

}  // namespace

const ChanceRules& RulesOf(TvkChance chance) { return kRulesOf[chance]; }

PreparedChanceRules Prepare(const ChanceRules& rules, const Extended& P, bool deflection) {
  if (deflection && rules.deflection != nullptr) {
    return {rules.normalKinds, rules.sloped.has_value(),     std::nullopt, std::nullopt,
            std::nullopt,      Prepare(*rules.deflection, P)};
  }
  return {rules.normalKinds,        rules.sloped.has_value(),
          Prepare(rules.normal, P), PrepareIfAny(rules.sloped ? &*rules.sloped : nullptr, P),
          Prepare(rules.round, P),  std::nullopt};
}

double RowChance(const PreparedChanceRules& rules, const ArmorRecord& r) {
  // A second value of 0 is no second slot; a negative one counts.
  const bool twoSlots = r.Second != 0;

  // Weighted counts need not be whole: each sum is rounded from Extended.
  double total = 0;
  const auto add = [&](const std::optional<PreparedBlock>& block, int slot) {
    total = SumToDouble(total, BlockCount(rules, block, r, slot));
  };
  for (int slot = 1; slot <= (twoSlots ? 2 : 1); ++slot) {
    // The second value of "5/5r" is round armor, whatever the row's Kind.
    const bool roundedSecond = slot == 2 && r.Marker == kMarkerRounded;
    if (!roundedSecond && rules.normalKinds.Contains(r.Kind)) add(rules.normal, slot);
    if (!roundedSecond && rules.hasSlopedBlock && kSlopedKinds.Contains(r.Kind)) {
      add(rules.sloped, slot);
    }
    if (roundedSecond || kRoundKinds.Contains(r.Kind)) add(rules.round, slot);
  }
  const Extended divisor(twoSlots ? 72 : 36);
  return ToDouble(Extended(total) / divisor);
}

}  // namespace tvk

namespace {

double ChanceOf(TvkChance chance, const CalcState& state, int row) {
  const tvk::PreparedChanceRules rules =
      tvk::Prepare(tvk::RulesOf(chance), Extended(state.Penetration), state.Deflection);
  return tvk::RowChance(rules, state.ArmorTable[static_cast<std::size_t>(row)]);
}

}  // namespace

double TvkApChance(const CalcState& state, int row) { return ChanceOf(TvkChance::kAp, state, row); }
double TvkApbcChance(const CalcState& state, int row) {
  return ChanceOf(TvkChance::kApbc, state, row);
}
double TvkApcrChance(const CalcState& state, int row) {
  return ChanceOf(TvkChance::kApcr, state, row);
}
double TvkHvapChance(const CalcState& state, int row) {
  return ChanceOf(TvkChance::kHvap, state, row);
}
double TvkApdsChance(const CalcState& state, int row) {
  return ChanceOf(TvkChance::kApds, state, row);
}
double TvkHeatChance(const CalcState& state, int row) {
  return ChanceOf(TvkChance::kHeat, state, row);
}

}  // namespace armorchance
