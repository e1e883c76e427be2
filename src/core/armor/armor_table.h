#pragma once
// The armor of one calculation: row 0 is never filled, rows 1 to 8 are the
// hit rows labelled "10", "9", "8", "7", "6", "5", "3", "2", row 9 is the
// cupola.

#include <array>

namespace armorchance {

// Kind codes of a row.
inline constexpr double kKindNormal = 0;
inline constexpr double kKindSloped = 1;
inline constexpr double kKindRound = 2;

// Marker codes set by the armor-entry parser; code 1 is never produced.
inline constexpr double kMarkerPlain = 0;
inline constexpr double kMarkerRounded = 2;   // "r": the second value is rounded
inline constexpr double kMarkerPlusOnly = 3;  // "+" without a positive second value
inline constexpr double kMarkerBoltedOn = 4;  // "A+B": base armor A, add-on B

struct ArmorRecord {
  double Kind = 0;
  double First = 0;
  double Second = 0;
  double Marker = 0;
};

inline constexpr int kArmorRows = 10;
inline constexpr int kFirstHitRow = 1;
inline constexpr int kLastHitRow = 8;
inline constexpr int kCupolaRow = 9;

using ArmorTableRows = std::array<ArmorRecord, kArmorRows>;

void ClearArmorTable(ArmorTableRows& table);

}  // namespace armorchance
