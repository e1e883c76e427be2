/*
 * Applies the bolted-on weights to one slot's count. Other markers leave the count unchanged.
 */
#include "rules/bolted_on_weighting.h"

#include "armor/armor_table.h"
#include "rules/extended.h"

namespace armorchance {

double WeightBoltedOn(double count, int slot, double marker) {
  if (marker != kMarkerBoltedOn) return count;
  // Slot 1 weighs 1 and any other slot 5, so a count of 6 gives 2 or 10.
  const Extended weight = slot == 1 ? Extended(1) : Extended(5);
  return ToDouble((Extended(count) * weight) / Extended(3));
}

}  // namespace armorchance
