#pragma once
#include <cstddef>
#include <string>

namespace armorchance {

// The result text: one digit after the point, rounded half up, then "%";
// 27.083333333333325 is "27.1%". Exact and independent of the locale.
std::string FormatChanceText(double x);

// The same text from the value's exact decimal expansion, which
// FormatChanceText falls back on from kFastChanceTextBelow up and where ten
// times the value lies within kFastChanceTextTie of a half; given for
// checking the two against each other.
std::string ExactChanceText(double x);
inline constexpr double kFastChanceTextBelow = 1e6;
inline constexpr double kFastChanceTextTie = 1e-6;

// x with `places` digits after the point (at least 1), rounded half up from
// its exact value, without a sign where it rounds to zero: 1.125 is "1.13"
// with two. Exact and independent of the locale.
std::string FormatFixedHalfUp(double x, std::size_t places);

}  // namespace armorchance
