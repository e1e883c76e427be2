#include "services/format_chance_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace armorchance {
namespace {

// The digits of a non-negative decimal with the point after `intDigits` of
// them; `sticky` when nonzero digits follow the last one held.
struct DecimalDigits {
  std::string digits;
  std::size_t intDigits = 0;
  bool sticky = false;
};

// A whole number in base 10^9, the lowest limb first: just enough of a big
// integer to write out a double's exact decimal expansion.
class BigDecimal {
 public:
  explicit BigDecimal(std::uint64_t n) {
    do {
      limbs_.push_back(static_cast<std::uint32_t>(n % kBase));
      n /= kBase;
    } while (n != 0);
  }

  // Multiplies by factor^count, in steps of the largest power that keeps a
  // limb's product within 64 bits.
  void MultiplyByPower(std::uint32_t factor, std::uint32_t step, int stepPower, int count) {
    for (; count >= stepPower; count -= stepPower) MultiplyBy(step);
    std::uint32_t rest = 1;
    for (; count > 0; --count) rest *= factor;
    if (rest != 1) MultiplyBy(rest);
  }

  // All the digits, without leading zeros ("0" for zero).
  std::string Digits() const {
    std::string text;
    std::array<char, 10> buf;
    const auto top = std::to_chars(buf.data(), buf.data() + buf.size(), limbs_.back());
    text.append(buf.data(), top.ptr);
    for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
      const auto limb = std::to_chars(buf.data(), buf.data() + buf.size(), limbs_[i]);
      const std::size_t length = static_cast<std::size_t>(limb.ptr - buf.data());
      text.append(kLimbDigits - length, '0');
      text.append(buf.data(), limb.ptr);
    }
    return text;
  }

 private:
  static constexpr std::uint32_t kBase = 1000000000;
  static constexpr std::size_t kLimbDigits = 9;

  // factor below 2^32, so that a limb times it plus the carry fits in 64 bits.
  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }

  std::vector<std::uint32_t> limbs_;
};

// Every double is a whole number times a power of two, so its decimal
// expansion is finite: all of it, in integers. With whole × 2^-k written as
// whole × 5^k / 10^k, the point sits k digits from the right.
DecimalDigits ExactDecimal(double magnitude) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  BigDecimal value(static_cast<std::uint64_t>(std::ldexp(fraction, 53)));
  const int power = exponent - 53;
  std::size_t fractionDigits = 0;
  if (power >= 0) {
    value.MultiplyByPower(2, std::uint32_t{1} << 31, 31, power);
  } else {
    value.MultiplyByPower(5, 1220703125, 13, -power);  // 5^13
    fractionDigits = static_cast<std::size_t>(-power);
  }
  std::string digits = value.Digits();
  // At least one integer digit, and a leading 0 to take the carry of any
  // rounding up.
  if (digits.size() <= fractionDigits) digits.insert(0, fractionDigits + 1 - digits.size(), '0');
  digits.insert(0, 1, '0');
  const std::size_t intDigits = digits.size() - fractionDigits;
  return DecimalDigits{std::move(digits), intDigits};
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
  d.digits.reserve(1 + static_cast<std::size_t>(result.ptr - buf.data()) + fractionDigits);
  d.digits.append(buf.data(), result.ptr);
  d.intDigits = d.digits.size();
  // The digits go into a local buffer first, a handful at a time: a string's
  // own stores would have it reload its length and data for each digit.
  for (std::size_t i = 0; i < fractionDigits;) {
    std::size_t n = 0;
    for (; n < buf.size() && i < fractionDigits; ++n, ++i) {
      fraction *= 10;
      buf[n] = static_cast<char>('0' + static_cast<int>(fraction >> fractionBits));
      fraction &= mask;
    }
    d.digits.append(buf.data(), n);
  }
  d.sticky = fraction != 0;
  return d;
}

DecimalDigits DecimalOf(double magnitude, std::size_t fractionDigits) {
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  const bool normal = magnitude >= std::numeric_limits<double>::min();
  if (magnitude == 0 || (normal && exponent >= -7 && exponent < 53)) {
    return ShortDecimal(magnitude, exponent, fractionDigits);
  }
  return ExactDecimal(magnitude);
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

// "12.5" and the suffix from the digits of a rounded magnitude, keeping
// `places` of them after the point, "-" first when negative and not all zeros.
std::string Written(const DecimalDigits& d, std::size_t places, bool negative,
                    std::string_view suffix) {
  const std::string_view all(d.digits);
  const std::size_t firstDigit = std::min(all.find_first_not_of('0'), d.intDigits - 1);
  const std::string_view integer = all.substr(firstDigit, d.intDigits - firstDigit);
  const std::string_view fraction = all.substr(d.intDigits, places);
  std::string text;
  if (negative && (integer != "0" || fraction.find_first_not_of('0') != std::string_view::npos)) {
    text.push_back('-');
  }
  text.append(integer);
  text.push_back('.');
  text.append(fraction);
  text.append(suffix);
  return text;
}

}  // namespace

std::string FormatFixedHalfUp(double x, std::size_t places) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
  places = std::max<std::size_t>(places, 1);
  const double magnitude = std::fabs(x);
  DecimalDigits d = DecimalOf(magnitude, places + 1);
  RoundHalfUp(d, places);
  return Written(d, places, std::signbit(x), "");
}

std::string ExactChanceText(double x) {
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

  return Written(d, 1, std::signbit(x), "%");
}

std::string FormatChanceText(double x) {
  const double magnitude = std::fabs(x);
  // Below 1e6, ten times the magnitude is within 1e-9 of its exact value, so
  // it rounds as the exact value does unless its fraction lies within 1e-6
  // of a half; the rest goes the exact way (NaN fails the test as well).
  if (!(magnitude < kFastChanceTextBelow)) return ExactChanceText(x);
  const double tenfold = magnitude * 10;
  auto tenths = static_cast<std::uint64_t>(tenfold);
  const double fraction = tenfold - static_cast<double>(tenths);
  if (std::fabs(fraction - 0.5) < kFastChanceTextTie) return ExactChanceText(x);
  if (fraction > 0.5) ++tenths;
  // "-" and at most seven digits, the point, one digit and "%".
  std::array<char, 16> buf;
  char* end = buf.data();
  if (std::signbit(x) && tenths != 0) *end++ = '-';
  end = std::to_chars(end, buf.data() + buf.size(), tenths / 10).ptr;
  *end++ = '.';
  *end++ = static_cast<char>('0' + tenths % 10);
  *end++ = '%';
  return std::string(buf.data(), end);
}

}  // namespace armorchance
