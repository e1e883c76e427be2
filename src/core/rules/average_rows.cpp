#include "rules/average_rows.h"

#include "rules/extended.h"

namespace armorchance {
namespace {

double AskRowChance(CalcState& state, const RowChanceOf& chance, int row) {
  const double c = chance(state.ArmorTable[static_cast<std::size_t>(row)]);
  state.rowChance[static_cast<std::size_t>(row)] = c;
  return c;
}

}  // namespace

void AverageRowChances(CalcState& state, const RowChanceOf& chance) {
  state.rowChance.fill(std::nullopt);
  double total = 0;

  // The order of the sums and the points of rounding fix the last bits of
  // the result, and so which way a shown value on a boundary rounds.
  for (int row = 2; row <= kLastHitRow; ++row) {
    if (chance) total = SumToDouble(AskRowChance(state, chance, row), total);
  }

  // With no cupola row 1 is not blended.
  if (HasCupola(state.ArmorTable)) {
    double row1 = 0;
    double cupola = 0;
    if (chance) {
      row1 = AskRowChance(state, chance, 1);
      cupola = AskRowChance(state, chance, kCupolaRow);
    }
    const Extended kRowWeight = ExtendedRatio(7, 10);
    const Extended kCupolaWeight = ExtendedRatio(3, 10);
    total = ToDouble(((kRowWeight * Extended(row1)) + Extended(total)) +
                     (kCupolaWeight * Extended(cupola)));
  } else if (chance) {
    total = SumToDouble(AskRowChance(state, chance, 1), total);
  }

  state.ChancePercent = ToDouble((Extended(total) * Extended(100)) / Extended(8));
}

}  // namespace armorchance
