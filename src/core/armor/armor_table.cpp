/*
 * Resets every row of an armor table, row 0 included, to an all-zero record.
 */
#include "armor/armor_table.h"

namespace armorchance {

void ClearArmorTable(ArmorTableRows& table) { table.fill(ArmorRecord{}); }

}  // namespace armorchance
