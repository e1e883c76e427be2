#pragma once
// A state holding one row under test, as the evaluators would see it.

#include "rules/calc_state.h"

namespace armorchance::testing_support {

struct RowUnderTest {
  double penetration;
  ArmorRecord row;  // Kind, First, Second, Marker
  bool deflection = false;
};

inline constexpr int kTestRow = 2;

inline CalcState StateWith(const RowUnderTest& t) {
  CalcState s;
  s.Penetration = t.penetration;
  s.Deflection = t.deflection;
  s.ArmorTable[kTestRow] = t.row;
  return s;
}

// The row chance in 36ths (or 72ths with two slots): the count it stands for.
inline double InCounts(double chance, const ArmorRecord& r) {
  return chance * (r.Second != 0 ? 72 : 36);
}

}  // namespace armorchance::testing_support
