/*
 * Gives each of the second game's deflection tables as a function of row and slot. Each counts its
 * table's block from the same inputs an ordinary block uses, then weights the count by slot and
 * Marker.
 */
#include "rules/tvk/tvk_deflection_tables.h"

#include "rules/bolted_on_weighting.h"

namespace armorchance {

namespace tvk {
namespace {

double DeflectionCount(const Block& table, const CalcState& state, int row, int slot) {
  const ArmorRecord& r = state.ArmorTable[static_cast<std::size_t>(row)];
  const double v = slot == 1 ? r.First : r.Second;
  // The result is a weighted count, not a chance: RowChance adds it to the row total and divides
  // by 36 or 72.
  const int count = CountBlock(table, TestInputs{Extended(state.Penetration), v, r.First});
  return WeightBoltedOn(count, slot, r.Marker);
}

}  // namespace
}  // namespace tvk

double TvkApDeflection(const CalcState& state, int row, int slot) {
  return tvk::DeflectionCount(tvk::kApDeflection, state, row, slot);
}
double TvkApbcDeflection(const CalcState& state, int row, int slot) {
  return tvk::DeflectionCount(tvk::kApbcDeflection, state, row, slot);
}
double TvkApcrDeflection(const CalcState& state, int row, int slot) {
  return tvk::DeflectionCount(tvk::kApcrDeflection, state, row, slot);
}
double TvkHeatDeflection(const CalcState& state, int row, int slot) {
  return tvk::DeflectionCount(tvk::kHeatDeflection, state, row, slot);
}

}  // namespace armorchance
