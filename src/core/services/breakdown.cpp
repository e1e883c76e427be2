/*
 * Builds a Breakdown from the state the last calculation left. It holds each input row's chance,
 * read through that row's table row, and its weight in the mean, which depends on whether the
 * cupola has armor.
 */
#include "services/breakdown.h"

#include "rules/average_rows.h"
#include "services/format_chance_text.h"

namespace armorchance {
namespace {

// Row "10" is blended with a cupola that has armor, else counted whole.
RowWeight WeightOf(int row, bool hasCupola) {
  // Input row 0 is the row labelled "10".
  if (row == 0) return hasCupola ? RowWeight::kBlendedRow : RowWeight::kWhole;
  if (row == kCupolaInput) return hasCupola ? RowWeight::kBlendedCupola : RowWeight::kNotCounted;
  return RowWeight::kWhole;
}

}  // namespace

Breakdown BreakdownOf(const CalcState& state) {
  Breakdown b;
  b.hasCupola = HasCupola(state.ArmorTable);
  for (int row = 0; row < kInputRows; ++row) {
    RowBreakdown& r = b.rows[static_cast<std::size_t>(row)];
    r.row = row;
    // rowChance is indexed by table row, so the input row is mapped first.
    r.chance = state.rowChance[static_cast<std::size_t>(TableRowOf(row))];
    r.weight = WeightOf(row, b.hasCupola);
  }
  b.chancePercent = state.ChancePercent;
  b.resultText = FormatChanceText(state.ChancePercent);
  return b;
}

}  // namespace armorchance
