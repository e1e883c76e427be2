#include "services/breakdown.h"

#include "services/format_chance_text.h"

namespace armorchance {
namespace {

// Row "10" is blended with a cupola that has armor, else counted whole.
RowWeight WeightOf(int tableRow, bool hasCupola) {
  if (tableRow == kFirstHitRow) return hasCupola ? RowWeight::kBlendedRow : RowWeight::kWhole;
  if (tableRow == kCupolaRow) return hasCupola ? RowWeight::kBlendedCupola : RowWeight::kNotCounted;
  return RowWeight::kWhole;
}

}  // namespace

Breakdown BreakdownOf(const CalcState& state) {
  Breakdown b;
  // A cupola whose First is 0 or below is no cupola.
  b.hasCupola = state.ArmorTable[kCupolaRow].First > 0;
  for (int row = kFirstHitRow; row <= kCupolaRow; ++row) {
    RowBreakdown& r = b.rows[static_cast<std::size_t>(row - 1)];
    r.tableRow = row;
    r.chance = state.rowChance[static_cast<std::size_t>(row)];
    r.weight = WeightOf(row, b.hasCupola);
  }
  b.chancePercent = state.ChancePercent;
  b.resultText = FormatChanceText(state.ChancePercent);
  return b;
}

}  // namespace armorchance
