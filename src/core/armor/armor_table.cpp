#include "armor/armor_table.h"

namespace armorchance {

void ClearArmorTable(ArmorTableRows& table) { table.fill(ArmorRecord{}); }

std::string_view ArmorRowLabel(int row) {
  if (row < 0 || row >= kArmorRows) return {};
  return kArmorRowLabels[static_cast<std::size_t>(row)];
}

}  // namespace armorchance
