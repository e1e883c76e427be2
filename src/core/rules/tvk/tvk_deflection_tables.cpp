/*
 * Counts one slot of an armor row with a deflection table. Each named function prepares its table
 * for the state's Penetration, taken as an Extended, counts the slot's value with it, then weights
 * bolted-on armor by the row's Marker. The table is prepared afresh on every call.
 */
#include "rules/tvk/tvk_deflection_tables.h"

#include "rules/bolted_on_weighting.h"

namespace armorchance {

namespace tvk {

double DeflectionCount(const PreparedBlock& table, const ArmorRecord& r, int slot) {
  // Any slot other than 1 reads Second.
  const double v = slot == 1 ? r.First : r.Second;
  // The weighting acts on the finished count of 0 to 36, by slot and Marker.
  return WeightBoltedOn(CountBlock(table, v), slot, r.Marker);
}

}  // namespace tvk

namespace {

double CountByTable(const tvk::Block& table, const CalcState& state, int row, int slot) {
  // row indexes ArmorTable directly, so it is a table row (1 to 9), not an input row.
  return tvk::DeflectionCount(tvk::Prepare(table, Extended(state.Penetration)),
                              state.ArmorTable[static_cast<std::size_t>(row)], slot);
}

}  // namespace

double TvkApDeflection(const CalcState& state, int row, int slot) {
  return CountByTable(tvk::kApDeflection, state, row, slot);
}
double TvkApbcDeflection(const CalcState& state, int row, int slot) {
  return CountByTable(tvk::kApbcDeflection, state, row, slot);
}
double TvkApcrDeflection(const CalcState& state, int row, int slot) {
  return CountByTable(tvk::kApcrDeflection, state, row, slot);
}
double TvkHeatDeflection(const CalcState& state, int row, int slot) {
  return CountByTable(tvk::kHeatDeflection, state, row, slot);
}

}  // namespace armorchance
