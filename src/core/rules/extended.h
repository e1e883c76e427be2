#pragma once
// Extended: the 80-bit extended type of the rules (64-bit mantissa, round to
// nearest even). The hardware type where long double has a 64-bit mantissa
// (x87); elsewhere, or when asked for, a software type of the same format
// that gives the same bits.

#include <limits>

#if defined(ARMORCHANCE_SOFT_EXTENDED) && ARMORCHANCE_SOFT_EXTENDED
#include "rules/soft_extended.h"
#define ARMORCHANCE_EXTENDED_IS_SOFT 1
#else
#define ARMORCHANCE_EXTENDED_IS_SOFT 0
#endif

namespace armorchance {

#if ARMORCHANCE_EXTENDED_IS_SOFT
using Extended = SoftExtended;
#else
using Extended = long double;
#endif

static_assert(std::numeric_limits<Extended>::digits == 64,
              "the rules count in a 64-bit mantissa; build with "
              "ARMORCHANCE_SOFT_EXTENDED=ON on this platform");

inline constexpr bool kSoftExtended = ARMORCHANCE_EXTENDED_IS_SOFT != 0;

// Every value the rules keep is a double: a sum or quotient formed in
// Extended is rounded to nearest here, at the points the rules say.
inline double ToDouble(const Extended& x) { return static_cast<double>(x); }

// a + b of two doubles formed in Extended and kept as a double, as
// ToDouble(Extended(a) + Extended(b)) but cheaper in the software type.
inline double SumToDouble(double a, double b) {
#if ARMORCHANCE_EXTENDED_IS_SOFT
  return SoftExtended::SumOfDoubles(a, b);
#else
  return ToDouble(Extended(a) + Extended(b));
#endif
}

// The extended value nearest num/den: both are exact, so the one rounded
// quotient is the nearest value to the decimal, never a widened double.
inline Extended ExtendedRatio(long long num, long long den) {
  return Extended(num) / Extended(den);
}

}  // namespace armorchance
