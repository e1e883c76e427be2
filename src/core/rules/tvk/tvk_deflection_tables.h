#pragma once
// The second game's deflection tables: with "Deflection" ticked, the chance
// functions for "AP", "APHE", "APBC", "APCR" and "HEAT" count each slot with
// one of these instead of their own blocks. A table counts the slot's value
// in 36ths, undivided, and weights bolted-on armor itself; it never reads the
// Deflection flag or the row's Kind.

#include "armor/armor_table.h"
#include "rules/calc_state.h"
#include "rules/tvk/tvk_block.h"

namespace armorchance {

namespace tvk {

// "AP" and "APHE".
// clang-format off
inline constexpr Block kApDeflection = [] {
  using namespace notation;
  return Block{
      .opening = {V <= 1.5_dec * P, V <= 1.2_dec * P, V <= P},
      .ladder = {{
          {6, V <= 0.8_dec * P, 3},
          {5, V <= 0.7_dec * P, 6},
          {4, V <= 0.6_dec * P, 6},
          {3, V <= 0.5_dec * P, 6},
          {2, V <= 0.4_dec * P, 6},
          {1, V <= 0.3_dec * P, 3},
          {0, V <= 0.2_dec * P, 3},
      }},
  };
}();
// clang-format on

// "APCR": the ladder of "AP", other opening tests.
// clang-format off
inline constexpr Block kApcrDeflection = [] {
  using namespace notation;
  return Block{
      .opening = {V <= 1.4_dec * P, V <= 1.1_dec * P, V <= 0.9_dec * P},
      .ladder = {{
          {6, V <= 0.8_dec * P, 3},
          {5, V <= 0.7_dec * P, 6},
          {4, V <= 0.6_dec * P, 6},
          {3, V <= 0.5_dec * P, 6},
          {2, V <= 0.4_dec * P, 6},
          {1, V <= 0.3_dec * P, 3},
          {0, V <= 0.2_dec * P, 3},
      }},
  };
}();
// clang-format on

// "APBC".
// clang-format off
inline constexpr Block kApbcDeflection = [] {
  using namespace notation;
  return Block{
      .opening = {V <= 1.6_dec * P, V <= 1.25_dec * P, V <= 1.05_dec * P},
      .ladder = {{
          {6, V <= 0.85_dec * P, 3},
          {5, V <= 0.75_dec * P, 6},
          {4, V <= 0.64_dec * P, 6},
          {3, V <= 0.53_dec * P, 6},
          {2, V <= 0.42_dec * P, 6},
          {1, V <= 0.31_dec * P, 3},
          {0, V <= 0.2_dec * P,  3},
      }},
  };
}();
// clang-format on

// "HEAT": the table of "AP" but for step 0.
// clang-format off
inline constexpr Block kHeatDeflection = [] {
  using namespace notation;
  return Block{
      .opening = {V <= 1.5_dec * P, V <= 1.2_dec * P, V <= P},
      .ladder = {{
          {6, V <= 0.8_dec * P, 3},
          {5, V <= 0.7_dec * P, 6},
          {4, V <= 0.6_dec * P, 6},
          {3, V <= 0.5_dec * P, 6},
          {2, V <= 0.4_dec * P, 6},
          {1, V <= 0.3_dec * P, 3},
          {0, V <= 0.1_dec * P, 3},
      }},
  };
}();
// clang-format on

static_assert(IsSecondGameBlock(kApDeflection) && IsSecondGameBlock(kApcrDeflection) &&
              IsSecondGameBlock(kApbcDeflection) && IsSecondGameBlock(kHeatDeflection));

// The count of a deflection table for slot 1 (First) or 2 (Second) of an
// armor row, 0 to 36, then weighted by 1/3 or 5/3 with Marker 4.
double DeflectionCount(const PreparedBlock& table, const ArmorRecord& row, int slot);

}  // namespace tvk

// A deflection table as the rules name it: the count of one slot of the
// state's table row (1 to 9) at its Penetration.
using DeflectionTable = double (*)(const CalcState& state, int row, int slot);

double TvkApDeflection(const CalcState& state, int row, int slot);    // "AP", "APHE"
double TvkApbcDeflection(const CalcState& state, int row, int slot);  // "APBC"
double TvkApcrDeflection(const CalcState& state, int row, int slot);  // "APCR"
double TvkHeatDeflection(const CalcState& state, int row, int slot);  // "HEAT"

}  // namespace armorchance
