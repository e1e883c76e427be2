#pragma once
// Operands for checking the software Extended against the x87 long double:
// the values the rules form, the places where rounding is decided (near
// powers of two, halfway patterns, short mantissas whose products and sums
// are exact or tie), the edges of the exponent range, zeros, signs,
// infinities and NaNs, and random bit patterns over the whole finite range.

#include <cstdint>
#include <cstring>

#include "rules/soft_extended.h"

namespace armorchance::extended_check {

using Layout = SoftExtended::Layout;

inline long double ToHardware(Layout l) {
  long double x = 0;
  std::memcpy(&x, &l.mantissa, sizeof l.mantissa);
  std::memcpy(reinterpret_cast<char*>(&x) + sizeof l.mantissa, &l.signExponent,
              sizeof l.signExponent);
  return x;
}

inline Layout FromHardware(long double x) {
  Layout l;
  std::memcpy(&l.mantissa, &x, sizeof l.mantissa);
  std::memcpy(&l.signExponent, reinterpret_cast<const char*>(&x) + sizeof l.mantissa,
              sizeof l.signExponent);
  return l;
}

inline bool SameBits(Layout a, Layout b) {
  return a.mantissa == b.mantissa && a.signExponent == b.signExponent;
}

// xoshiro256**: fast, and the same stream from the same seed.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) {
    for (auto& word : s_) {
      seed += 0x9E3779B97F4A7C15ull;  // splitmix64 fills the state
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = z ^ (z >> 31);
    }
  }
  std::uint64_t Next() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
  }
  // A number from 0 to n - 1.
  std::uint64_t Below(std::uint64_t n) { return Next() % n; }
  // A number from lo to hi.
  std::int64_t Between(std::int64_t lo, std::int64_t hi) {
    return lo + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(hi - lo) + 1));
  }

 private:
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t s_[4];
};

inline constexpr int kMaxField = 0x7FFE;  // the largest finite exponent field
inline constexpr int kOneField = 0x3FFF;  // the field of 1

// A mantissa where rounding is decided: a power of two give or take a
// little, a halfway pattern at a random place give or take one, only its
// top bits random, or all bits random.
inline std::uint64_t Mantissa(Rng& rng) {
  const std::uint64_t top = 1ull << 63;
  switch (rng.Below(5)) {
    case 0:
      return top + rng.Below(256);
    case 1:
      return ~0ull - rng.Below(256);
    case 2: {
      const int at = static_cast<int>(rng.Below(64));
      const std::uint64_t above = at == 63 ? 0 : (rng.Next() >> at) << at;
      const auto nudge = at > 0 ? static_cast<std::uint64_t>(rng.Between(-1, 1)) : 0;
      return top | ((above | (1ull << at)) + nudge);
    }
    case 3: {
      const int bits = 1 + static_cast<int>(rng.Below(64));
      return top | ((rng.Next() >> (64 - bits)) << (64 - bits));
    }
    default:
      return top | rng.Next();
  }
}

inline Layout Finite(bool negative, int field, std::uint64_t mantissa) {
  if (field <= 0) {
    // A subnormal: the mantissa without its top bit, shifted for fields
    // below zero so that the tiniest ones come up as well.
    const int shift = 1 - field;
    mantissa = shift >= 64 ? 0 : (mantissa >> shift);
    field = 0;
  }
  if (field > kMaxField) field = kMaxField;
  return {mantissa, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | field)};
}

// A value the rules form: whole numbers of the 32-bit range, the decimal
// factors h/100 and 7/10, quotients by 2, 3, 4, 8, 36 and 72, products of a
// factor and a penetration, sums of row chances and 100·x/8.
inline long double RulesValue(Rng& rng) {
  static constexpr long long kDivisors[] = {2, 3, 4, 8, 10, 36, 72, 100};
  const auto whole = [&]() -> long double {
    switch (rng.Below(4)) {
      case 0:
        return static_cast<long double>(rng.Between(-2147483648LL, 2147483647LL));
      case 1:
        return static_cast<long double>(rng.Between(-2147483648LL, -2147483600LL) +
                                        (rng.Below(2) ? 4294967247LL : 0));
      default:
        return static_cast<long double>(rng.Between(-50, 400));
    }
  };
  const long double divisor =
      static_cast<long double>(kDivisors[rng.Below(sizeof kDivisors / sizeof kDivisors[0])]);
  switch (rng.Below(6)) {
    case 0:
      return whole();
    case 1:
      return static_cast<long double>(rng.Between(0, 1000)) / 100.0L;
    case 2:
      return whole() / divisor;
    case 3:
      return (static_cast<long double>(rng.Between(0, 1000)) / 100.0L) * whole();
    case 4: {
      // A row chance is a count of 36ths or 72ths kept as a double; their
      // sum is kept as a double too.
      double total = 0;
      for (int row = 0; row < 10; ++row) {
        total = static_cast<double>(static_cast<long double>(total) +
                                    static_cast<long double>(static_cast<double>(
                                        static_cast<long double>(rng.Between(0, 72)) / 72.0L)));
      }
      return static_cast<long double>(total);
    }
    default:
      return (static_cast<long double>(static_cast<double>(whole() / 36.0L)) * 100.0L) / 8.0L;
  }
}

inline Layout Edge(Rng& rng) {
  const bool negative = rng.Below(2) != 0;
  const std::uint16_t sign = negative ? 0x8000 : 0;
  const std::uint64_t top = 1ull << 63;
  switch (rng.Below(8)) {
    case 0:
      return {0, sign};  // zero
    case 1:
      return {top, static_cast<std::uint16_t>(sign | 0x7FFF)};  // infinity
    case 2:  // a quiet NaN, often with the payload of another
      return {top | (top >> 1) | (rng.Below(2) ? rng.Below(3) : rng.Next() >> (2 + rng.Below(62))),
              static_cast<std::uint16_t>(sign | 0x7FFF)};
    case 3:
      return {1 + rng.Below(4), sign};  // the smallest subnormals
    case 4:
      return {(top - 1) - rng.Below(4), sign};  // the largest subnormals
    case 5:
      return {~0ull - rng.Below(4), static_cast<std::uint16_t>(sign | kMaxField)};  // the largest
    case 6:
      return {top, static_cast<std::uint16_t>(sign | 1)};  // the smallest normal
    default:
      return {top, static_cast<std::uint16_t>(sign | kOneField)};  // one
  }
}

// Any operand, by kind.
inline Layout Operand(Rng& rng) {
  const bool negative = rng.Below(2) != 0;
  switch (rng.Below(8)) {
    case 0:
    case 1:
      return FromHardware(RulesValue(rng));
    case 2: {  // the bits of a finite double
      double d;
      std::uint64_t bits;
      do {
        bits = rng.Next();
        std::memcpy(&d, &bits, sizeof d);
      } while (((bits >> 52) & 0x7FF) == 0x7FF);
      return FromHardware(static_cast<long double>(d));
    }
    case 3:  // a rounding pattern near one
      return Finite(negative, kOneField + static_cast<int>(rng.Between(-80, 80)), Mantissa(rng));
    case 4:  // near the ends of the exponent range
      return Finite(negative,
                    rng.Below(2) ? static_cast<int>(rng.Between(-70, 70))
                                 : kMaxField - static_cast<int>(rng.Below(70)),
                    Mantissa(rng));
    case 5:
      return Edge(rng);
    case 6:  // a rounding pattern anywhere
      return Finite(negative, static_cast<int>(rng.Between(-64, kMaxField)), Mantissa(rng));
    default:  // random bits over the whole finite range
      return Finite(negative, static_cast<int>(rng.Below(kMaxField + 1)),
                    rng.Next() | (1ull << 63));
  }
}

// A second operand near the first, so that sums align closely, cancel, or
// carry, and products and quotients land near the ends of the range: the
// first's exponent moved a little (or mirrored for products), a sign maybe
// flipped, a mantissa close to or sharing bits with the first's.
inline Layout Partner(Rng& rng, Layout a) {
  if (rng.Below(3) == 0) return Operand(rng);
  const int field = a.signExponent & 0x7FFF;
  if (field == 0x7FFF || (field == 0 && a.mantissa == 0)) return Operand(rng);
  const bool negative = rng.Below(2) != 0;
  int to = field + static_cast<int>(rng.Between(-70, 70));
  if (rng.Below(4) == 0) to = 2 * kOneField - field + static_cast<int>(rng.Between(-70, 70));
  std::uint64_t mantissa = a.mantissa | (1ull << 63);
  switch (rng.Below(3)) {
    case 0:
      mantissa += static_cast<std::uint64_t>(rng.Between(-3, 3));
      break;
    case 1:
      mantissa ^= rng.Next() >> rng.Below(64);
      break;
    default:
      mantissa = Mantissa(rng);
      break;
  }
  return Finite(negative, to, mantissa | (1ull << 63));
}

}  // namespace armorchance::extended_check
