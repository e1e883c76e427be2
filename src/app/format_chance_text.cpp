#include "app/format_chance_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace armorchance {
namespace {

// The digits of a non-negative decimal with the point after `intDigits` of
// them; `sticky` when nonzero digits follow the last one held.
struct DecimalDigits {
  std::string digits;
  std::size_t intDigits = 0;
  bool sticky = false;
};

// Every double has a finite decimal expansion: all of it, through to_chars.
DecimalDigits ExactDecimal(double magnitude, int exponent) {
  // magnitude = whole × 2^(exponent - 53), so 53 - exponent fraction digits
  // suffice; no double has more than 1074.
  const int fractionDigits = std::clamp(53 - exponent, 0, 1074);
  std::array<char, 1500> buf;
  const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                    std::chars_format::fixed, fractionDigits);
  const std::string_view text(buf.data(), static_cast<std::size_t>(result.ptr - buf.data()));
  // A leading 0 takes the carry of any rounding up.
  DecimalDigits d{"0", 1};
  d.digits.reserve(text.size() + 1);
  const std::size_t point = text.find('.');
  d.intDigits += point == std::string_view::npos ? text.size() : point;
  for (char c : text) {
    if (c != '.') d.digits.push_back(c);
  }
  return d;
}

// The same digits, as many after the point as asked, for a magnitude whose
// fraction has at most 60 bits (so that ten times it fits in 64): the common
// case, done in integers.
DecimalDigits ShortDecimal(double magnitude, int exponent, std::size_t fractionDigits) {
  const int fractionBits = 53 - exponent;
  const auto whole = static_cast<std::uint64_t>(std::ldexp(magnitude, fractionBits));
  const std::uint64_t integer = whole >> fractionBits;
  const std::uint64_t mask = (std::uint64_t{1} << fractionBits) - 1;
  std::uint64_t fraction = whole & mask;

  DecimalDigits d{"0", 1};
  std::array<char, 24> buf;
  const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), integer);
  d.digits.append(buf.data(), result.ptr);
  d.intDigits = d.digits.size();
  for (std::size_t i = 0; i < fractionDigits; ++i) {
    fraction *= 10;
    d.digits.push_back(static_cast<char>('0' + static_cast<int>(fraction >> fractionBits)));
    fraction &= mask;
  }
  d.sticky = fraction != 0;
  return d;
}

DecimalDigits DecimalOf(double magnitude, std::size_t fractionDigits) {
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  const bool normal = magnitude >= std::numeric_limits<double>::min();
  if (normal && exponent >= -7 && exponent < 53) {
    return ShortDecimal(magnitude, exponent, fractionDigits);
  }
  return ExactDecimal(magnitude, exponent);
}

// Keeps `places` digits after the point, adding one unit in the last place
// kept when roundUp says so.
void Truncate(DecimalDigits& d, std::size_t places, bool roundUp) {
  const std::size_t keep = d.intDigits + places;
  if (d.digits.size() < keep) d.digits.append(keep - d.digits.size(), '0');
  d.digits.resize(keep);
  d.sticky = false;
  if (!roundUp) return;
  std::size_t i = keep;
  while (i > 0) {
    --i;
    if (d.digits[i] != '9') {
      ++d.digits[i];
      return;
    }
    d.digits[i] = '0';
  }
}

char DigitAt(const DecimalDigits& d, std::size_t index) {
  return index < d.digits.size() ? d.digits[index] : '0';
}

// To nearest, a tie to the even digit.
void RoundHalfEven(DecimalDigits& d, std::size_t places) {
  const std::size_t first = d.intDigits + places;
  const char next = DigitAt(d, first);
  bool up = next > '5';
  if (next == '5') {
    const bool beyondHalf =
        d.sticky || d.digits.find_first_not_of('0', first + 1) != std::string::npos;
    const bool lastKeptOdd = first > 0 && (DigitAt(d, first - 1) - '0') % 2 == 1;
    up = beyondHalf || lastKeptOdd;
  }
  Truncate(d, places, up);
}

// A digit of 5 or more after the last place kept rounds up, whatever follows.
void RoundHalfUp(DecimalDigits& d, std::size_t places) {
  Truncate(d, places, DigitAt(d, d.intDigits + places) >= '5');
}

// The first rounding keeps 17 digits after the point below 16, one digit
// fewer for every further factor of 8 in magnitude.
std::size_t FirstRoundingPlaces(double magnitude) {
  std::size_t places = 17;
  double limit = 16;
  while (magnitude >= limit && places > 1) {
    limit *= 8;
    --places;
  }
  return places;
}

}  // namespace

std::string FormatChanceText(double x) {
  if (std::isnan(x)) return "NAN%";
  if (std::isinf(x)) return x > 0 ? "INF%" : "-INF%";

  const double magnitude = std::fabs(x);
  const std::size_t places = FirstRoundingPlaces(magnitude);
  // The digits through the one after the first rounding's last place.
  DecimalDigits d = DecimalOf(magnitude, places + 1);
  // Two steps: the first settles values a hair below a half, so that the
  // double nearest below 0.05 still shows 0.1.
  RoundHalfEven(d, places);
  RoundHalfUp(d, 1);

  // The integer part without leading zeros, but with at least one digit.
  const std::string_view all(d.digits);
  const std::size_t firstDigit = std::min(all.find_first_not_of('0'), d.intDigits - 1);
  const std::string_view integer = all.substr(firstDigit, d.intDigits - firstDigit);
  const char tenth = all[d.intDigits];

  // A value that rounds to zero is not negative.
  const bool negative = std::signbit(x) && (integer != "0" || tenth != '0');
  std::string text;
  if (negative) text.push_back('-');
  text.append(integer);
  text.push_back('.');
  text.push_back(tenth);
  text.push_back('%');
  return text;
}

}  // namespace armorchance
