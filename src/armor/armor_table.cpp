#include "armor/armor_table.h"

namespace armorchance {

void ClearArmorTable(ArmorTableRows& table) { table.fill(ArmorRecord{}); }

std::string_view ArmorRowLabel(int row) {
  // There are no hit rows labelled "4" or "1".
  static constexpr std::array<std::string_view, kArmorRows> kLabels = {
      "", "10", "9", "8", "7", "6", "5", "3", "2", "Cupola"};
  if (row < 0 || row >= kArmorRows) return {};
  return kLabels[static_cast<std::size_t>(row)];
}

}  // namespace armorchance
