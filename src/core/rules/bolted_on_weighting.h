#pragma once
// Bolted-on armor ("A+B", marker 4) weights the count of the base armor by
// 1/3 and that of the add-on by 5/3.

namespace armorchance {

// The count of slot 1 or 2 as the row's Marker weights it: the double nearest
// count × 1 ÷ 3 or count × 5 ÷ 3 with Marker 4, the count itself otherwise.
double WeightBoltedOn(double count, int slot, double marker);

}  // namespace armorchance
