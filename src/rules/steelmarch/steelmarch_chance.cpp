/*
 * Works out the first game's row chance. Prepare forms every threshold once for a penetration, and
 * RowChance runs those prepared rules over one row. Each slot gets 1 for every passing opening
 * test, plus the ladder of whichever kind set holds the row's Kind. The slot counts go through
 * WeightBoltedOn and are summed in Extended.
 */
#include "rules/steelmarch/steelmarch_chance.h"

#include "rules/bolted_on_weighting.h"
#include "rules/extended.h"

namespace armorchance {
namespace steelmarch {
namespace {

// Only each step's test is prepared; its number and both weights are copied as they are, so the
// seven entries keep their order.
PreparedLadder PrepareLadder(const Ladder& ladder, const Extended& P) {
  PreparedLadder prepared{};
  for (std::size_t i = 0; i < ladder.size(); ++i) {
    const LadderStep& s = ladder[i];
    prepared[i] = {s.step, Prepare(s.test, P), s.adds, s.addsWithDeflection};
  }
  return prepared;
}

// Deflection drops step 6 and brings in step 0.
bool StepRuns(int step, bool deflection) { return deflection ? step <= 5 : step >= 1; }

// A passing step adds addsWithDeflection under Deflection and adds otherwise; a step that StepRuns
// rejects adds nothing even if its test passes.
double LadderCount(const PreparedLadder& ladder, double v, double A, bool deflection) {
  double count = 0;
  for (const PreparedStep& s : ladder) {
    if (StepRuns(s.step, deflection) && Passes(s.test, v, A)) {
      count += deflection ? s.addsWithDeflection : s.adds;
    }
  }
  return count;
}

double SlotCount(const PreparedRules& rules, const ArmorRecord& r, double v, bool deflection) {
  double count = 0;
  // Every test compares the slot's value v and takes A from the row's First value, even when the
  // second slot is counted.
  for (const PreparedTest& t : rules.opening) {
    if (Passes(t, v, r.First)) count += 1;
  }
  // The two kind sets never overlap, so at most one ladder runs.
  if (rules.firstKinds.Contains(r.Kind)) count += LadderCount(rules.first, v, r.First, deflection);
  if (rules.secondKinds.Contains(r.Kind)) {
    count += LadderCount(rules.second, v, r.First, deflection);
  }
  return count;
}

}  // namespace

PreparedRules Prepare(const ChanceRules& rules, const Extended& P) {
  return {notation::Prepare(kOpeningTests, P), rules.firstKinds, PrepareLadder(rules.first, P),
          rules.secondKinds, PrepareLadder(rules.second, P)};
}

double RowChance(const PreparedRules& rules, const CalcState& state, int row) {
  const ArmorRecord& r = state.ArmorTable[static_cast<std::size_t>(row)];
  // A second value of 0 is no second slot; a negative one counts.
  const bool twoSlots = r.Second != 0;

  // Weighted counts need not be whole: each sum is rounded from Extended.
  double total = 0;
  total =
      ToDouble(Extended(total) + Extended(WeightBoltedOn(
                                     SlotCount(rules, r, r.First, state.Deflection), 1, r.Marker)));
  if (twoSlots) {
    total = ToDouble(
        Extended(total) +
        Extended(WeightBoltedOn(SlotCount(rules, r, r.Second, state.Deflection), 2, r.Marker)));
  }
  // For example, one slot counting 18 gives 18/36 = 0.5, and two slots totalling 54 give 54/72 =
  // 0.75.
  const Extended divisor(twoSlots ? 72 : 36);
  return ToDouble(Extended(total) / divisor);
}

}  // namespace steelmarch

namespace {

// Prepares the rules again on every call, which CalcSteelmarch avoids by preparing once for all
// rows.
double ChanceByRules(const steelmarch::ChanceRules& rules, const CalcState& state, int row) {
  return steelmarch::RowChance(steelmarch::Prepare(rules, Extended(state.Penetration)), state, row);
}

}  // namespace

double SteelmarchApChance(const CalcState& state, int row) {
  return ChanceByRules(steelmarch::kApRules, state, row);
}
double SteelmarchApbcChance(const CalcState& state, int row) {
  return ChanceByRules(steelmarch::kApbcRules, state, row);
}
double SteelmarchApcrChance(const CalcState& state, int row) {
  return ChanceByRules(steelmarch::kApcrRules, state, row);
}
double SteelmarchHeatChance(const CalcState& state, int row) {
  return ChanceByRules(steelmarch::kHeatRules, state, row);
}

}  // namespace armorchance
