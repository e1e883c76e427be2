#include "rules/steelmarch/steelmarch_chance.h"

#include "rules/bolted_on_weighting.h"
#include "rules/extended.h"

namespace armorchance {
namespace steelmarch {
namespace {

// Deflection drops step 6 and brings in step 0.
bool StepRuns(int step, bool deflection) { return deflection ? step <= 5 : step >= 1; }

double LadderCount(const Ladder& ladder, const TestInputs& in, bool deflection) {
  double count = 0;
  for (const LadderStep& s : ladder) {
    if (StepRuns(s.step, deflection) && Passes(s.test, in)) {
      count += deflection ? s.addsWithDeflection : s.adds;
    }
  }
  return count;
}

double SlotCount(const ChanceRules& rules, const ArmorRecord& r, double v, const Extended& P,
                 bool deflection) {
  const TestInputs in{P, v, r.First};
  double count = 0;
  for (const Test& t : kOpeningTests) {
    if (Passes(t, in)) count += 1;
  }
  // The two kind sets never overlap, so at most one ladder runs.
  if (rules.firstKinds.Contains(r.Kind)) count += LadderCount(rules.first, in, deflection);
  if (rules.secondKinds.Contains(r.Kind)) count += LadderCount(rules.second, in, deflection);
  return count;
}

}  // namespace

double RowChance(const ChanceRules& rules, const CalcState& state, int row) {
  const ArmorRecord& r = state.ArmorTable[static_cast<std::size_t>(row)];
  const Extended P(state.Penetration);
  // A second value of 0 is no second slot; a negative one counts.
  const bool twoSlots = r.Second != 0;

  // Weighted counts need not be whole: each sum is rounded from Extended.
  double total = 0;
  total = ToDouble(Extended(total) +
                   Extended(WeightBoltedOn(SlotCount(rules, r, r.First, P, state.Deflection), 1, r.Marker)));
  if (twoSlots) {
    total = ToDouble(Extended(total) +
                     Extended(WeightBoltedOn(SlotCount(rules, r, r.Second, P, state.Deflection), 2, r.Marker)));
  }
  const Extended divisor(twoSlots ? 72 : 36);
  return ToDouble(Extended(total) / divisor);
}

}  // namespace steelmarch

double SteelmarchApChance(const CalcState& state, int row) {
  return steelmarch::RowChance(steelmarch::kApRules, state, row);
}
double SteelmarchApbcChance(const CalcState& state, int row) {
  return steelmarch::RowChance(steelmarch::kApbcRules, state, row);
}
double SteelmarchApcrChance(const CalcState& state, int row) {
  return steelmarch::RowChance(steelmarch::kApcrRules, state, row);
}
double SteelmarchHeatChance(const CalcState& state, int row) {
  return steelmarch::RowChance(steelmarch::kHeatRules, state, row);
}

}  // namespace armorchance
