/*
 * Computes the first game's row chance. Prepare resolves a group's tests against one penetration.
 * RowChance then counts each slot with the three opening tests plus the ladder whose kind set
 * holds the row's Kind. It weights that count for bolted-on armor and divides the sum by 36 per
 * slot. The four named chance functions prepare again on every call, while the evaluator prepares
 * once.
 */
#include "rules/steelmarch/steelmarch_chance.h"

#include "rules/bolted_on_weighting.h"
#include "rules/extended.h"
#include "rules/rules_by_chance.h"

namespace armorchance {
namespace steelmarch {
namespace {

PreparedLadder PrepareLadder(const Ladder& ladder, const Extended& P) {
  PreparedLadder prepared{};
  for (std::size_t i = 0; i < ladder.size(); ++i) {
    const LadderStep& s = ladder[i];
    // Only the test is resolved against P; the step number and both weights are copied as they
    // stand.
    prepared[i] = {s.step, Prepare(s.test, P), s.adds, s.addsWithDeflection};
  }
  return prepared;
}

// Deflection drops step 6 and brings in step 0.
bool StepRuns(int step, bool deflection) { return deflection ? step <= 5 : step >= 1; }

double LadderCount(const PreparedLadder& ladder, double v, double A, bool deflection) {
  double count = 0;
  for (const PreparedStep& s : ladder) {
    // For example, without Deflection step 5 of the first "AP" ladder adds 6; with Deflection it
    // adds 3, and step 0 runs while step 6 does not.
    if (StepRuns(s.step, deflection) && Passes(s.test, v, A)) {
      count += deflection ? s.addsWithDeflection : s.adds;
    }
  }
  return count;
}

double SlotCount(const PreparedRules& rules, const ArmorRecord& r, double v, bool deflection) {
  double count = 0;
  for (const notation::PreparedTest& t : rules.opening) {
    // The A operand is always the row's First value, even when v is the second slot's value.
    if (Passes(t, v, r.First)) count += 1;
  }
  // The two kind sets never overlap, so at most one ladder runs.
  if (rules.firstKinds.Contains(r.Kind)) count += LadderCount(rules.first, v, r.First, deflection);
  if (rules.secondKinds.Contains(r.Kind)) {
    count += LadderCount(rules.second, v, r.First, deflection);
  }
  return count;
}

constexpr RulesByChance<SteelmarchChance, ChanceRules, 4> kRulesOf({{
    {SteelmarchChance::kAp, &kApRules},
    {SteelmarchChance::kApbc, &kApbcRules},
    {SteelmarchChance::kApcr, &kApcrRules},
    {SteelmarchChance::kHeat, &kHeatRules},
}});

}  // namespace

const ChanceRules& RulesOf(SteelmarchChance chance) { return kRulesOf[chance]; }

PreparedRules Prepare(const ChanceRules& rules, const Extended& P) {
  return {notation::Prepare(kOpeningTests, P), rules.firstKinds, PrepareLadder(rules.first, P),
          rules.secondKinds, PrepareLadder(rules.second, P)};
}

// With one slot counting 18 the chance is 18/36 = 0.5; with two slots counting 36 and 18 it is
// 54/72 = 0.75.
double RowChance(const PreparedRules& rules, const ArmorRecord& r, bool deflection) {
  // A second value of 0 is no second slot; a negative one counts.
  const bool twoSlots = r.Second != 0;

  // Weighted counts need not be whole: each sum is rounded from Extended.
  double total = 0;
  const auto add = [&](double v, int slot) {
    const double count = WeightBoltedOn(SlotCount(rules, r, v, deflection), slot, r.Marker);
    total = SumToDouble(total, count);
  };
  add(r.First, 1);
  if (twoSlots) add(r.Second, 2);
  // A slot that passes every test counts 36: 3 from the opening tests, plus 3 from step 6 and 6
  // from each of steps 5 to 1.
  const Extended divisor(twoSlots ? 72 : 36);
  return ToDouble(Extended(total) / divisor);
}

}  // namespace steelmarch

namespace {

// Prepares the rules on every call, so each row chance pays for a full set of thresholds.
double ChanceOf(SteelmarchChance chance, const CalcState& state, int row) {
  const steelmarch::PreparedRules rules =
      steelmarch::Prepare(steelmarch::RulesOf(chance), Extended(state.Penetration));
  return steelmarch::RowChance(rules, state.ArmorTable[static_cast<std::size_t>(row)],
                               state.Deflection);
}

}  // namespace

double SteelmarchApChance(const CalcState& state, int row) {
  return ChanceOf(SteelmarchChance::kAp, state, row);
}
double SteelmarchApbcChance(const CalcState& state, int row) {
  return ChanceOf(SteelmarchChance::kApbc, state, row);
}
double SteelmarchApcrChance(const CalcState& state, int row) {
  return ChanceOf(SteelmarchChance::kApcr, state, row);
}
double SteelmarchHeatChance(const CalcState& state, int row) {
  return ChanceOf(SteelmarchChance::kHeat, state, row);
}

}  // namespace armorchance
