#pragma once
// SoftExtended: the x87 80-bit extended format in software, for processors
// that have no such type. A 64-bit mantissa, round to nearest with ties to
// even, the exponent range of the 80-bit type with its subnormals,
// infinities and NaNs; every result is the one the x87 unit gives, bit for
// bit. It offers what the rules use and no more: exact construction from a
// double or an integer, +, *, /, <=, and the rounded conversion to double.
//
// The rules never leave the normal range (their values are whole numbers and
// ratios of small ones), so subnormals, infinities and NaNs take a slower
// path of their own and cost the common case one test per operand.

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "rules/wide_words.h"

namespace armorchance {

class SoftExtended {
 public:
  constexpr SoftExtended() = default;  // +0

  constexpr SoftExtended(double d) {  // NOLINT: exact, as long double's
    const std::uint64_t bits = BitsOf(d);
    const std::uint64_t sign = bits & kSign;
    const auto field = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((1ull << 52) - 1);
    if (static_cast<std::uint32_t>(field - 1) < 0x7FE) [[likely]] {  // normal
      mant_ = (fraction | (1ull << 52)) << 11;
      se_ = sign | static_cast<std::uint64_t>(field - 1023 + kBias);
    } else if (field == 0x7FF) {
      // The x87 unit quiets a signalling NaN as it loads it.
      mant_ = kHalf | (fraction == 0 ? 0 : kQuiet | (fraction << 11));
      se_ = sign | static_cast<std::uint64_t>(kSpecial);
    } else if (fraction != 0) {
      const int lead = std::countl_zero(fraction);
      mant_ = fraction << lead;
      se_ = sign | static_cast<std::uint64_t>(-1011 - lead + kBias);  // fraction · 2^-1074
    } else {
      se_ = sign;
    }
  }

  template <std::integral I>
  constexpr SoftExtended(I i) {  // NOLINT: exact, as long double's
    if (i == 0) return;
    bool negative = false;
    if constexpr (std::is_signed_v<I>) negative = i < 0;
    const auto u = static_cast<std::uint64_t>(i);
    const std::uint64_t magnitude = negative ? 0 - u : u;
    const int lead = std::countl_zero(magnitude);
    mant_ = magnitude << lead;
    se_ = (negative ? kSign : 0) | static_cast<std::uint64_t>(63 - lead + kBias);
  }

  // Rounded to nearest even, to a subnormal where it is that small and to
  // infinity where it is too large.
  explicit operator double() const {
    const std::int32_t exp = Exponent() - kBias;
    if (exp >= -1022 && exp <= 1023) [[likely]] {
      std::uint64_t m = mant_ >> 11;  // 53 bits, the top one the implicit one
      const std::uint64_t rest = mant_ & 0x7FF;
      if (rest > 0x400 || (rest == 0x400 && (m & 1))) ++m;
      // Adding m carries its top bit, and any carry of the rounding, into
      // the exponent field: 2^53 becomes the next power of two, or infinity.
      const std::uint64_t magnitude = (static_cast<std::uint64_t>(exp + 1022) << 52) + m;
      return DoubleOf((se_ & kSign) | magnitude);
    }
    return ToDoubleOutside(*this);
  }

  friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
    if (!(a.Ordinary() && b.Ordinary())) [[unlikely]] {
      return MulSpecial(a, b);
    }
    const wide::Words p = wide::Mul(a.mant_, b.mant_);
    const std::uint64_t sign = (a.se_ ^ b.se_) & kSign;
    const std::int32_t exp = a.Exponent() + b.Exponent() - kBias;
    // The product of two mantissas in [2^63, 2^64) lies in [2^126, 2^128).
    if (p.hi >> 63) return Round(sign, exp + 1, p.hi, p.lo);
    return Round(sign, exp, (p.hi << 1) | (p.lo >> 63), p.lo << 1);
  }

  friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) {
    if (!(a.Ordinary() && b.Ordinary())) [[unlikely]] {
      return DivSpecial(a, b);
    }
    const std::uint64_t sign = (a.se_ ^ b.se_) & kSign;
    // The dividend is scaled so that the quotient has exactly 64 bits; the
    // remainder then says which side of the halfway point the rest lies.
    std::int32_t exp = a.Exponent() - b.Exponent() + kBias;
    const bool above = a.mant_ >= b.mant_;
    const std::uint64_t hi = above ? a.mant_ >> 1 : a.mant_;
    const std::uint64_t lo = above ? a.mant_ << 63 : 0;
    if (!above) --exp;
    // The rules divide by small whole numbers, whose reciprocals are kept.
    const wide::Quotient qr =
        (b.mant_ << kShortBits) == 0
            ? wide::DivPreinverted(hi, lo, b.mant_, kShortReciprocals[ShortIndex(b.mant_)])
            : wide::Div(hi, lo, b.mant_);
    const std::uint64_t other = b.mant_ - qr.r;
    const std::uint64_t rest = qr.r == 0 ? 0 : qr.r < other ? 1 : qr.r == other ? kHalf : kHalf | 1;
    return Round(sign, exp, qr.q, rest);
  }

  friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) {
    if (!(a.Ordinary() && b.Ordinary())) return AddSpecial(a, b);
    return a.MagnitudeBelow(b) ? AddOrdinary(b, a) : AddOrdinary(a, b);
  }

  friend bool operator<=(const SoftExtended& a, const SoftExtended& b) {
    // Two finite values that are not negative: ordered as their exponent
    // above their mantissa, zero lowest, in one 128-bit comparison that has
    // no branch to mispredict. The rules compare little else.
    if ((a.se_ | b.se_) < static_cast<std::uint64_t>(kSpecial)) [[likely]] {
      return wide::LessEqual({a.se_, a.mant_}, {b.se_, b.mant_});
    }
    if (a.IsNaN() || b.IsNaN()) return false;
    // Signed keys in the order of the values: the magnitude's negated for a
    // negative value; both zeros are 0.
    const OrderKey ka = a.Key(), kb = b.Key();
    return ka.hi < kb.hi || (ka.hi == kb.hi && ka.lo <= kb.lo);
  }

  // a + b of two doubles in this type, rounded to double. Where their
  // exponents lie within 10 of each other the sum has at most 64 bits, so
  // it is exact here, and rounding it to double is the double addition; so
  // it is where one is a zero (a running total starts at 0).
  static double SumOfDoubles(double a, double b) {
    const auto fa = static_cast<std::int32_t>((BitsOf(a) >> 52) & 0x7FF);
    const auto fb = static_cast<std::int32_t>((BitsOf(b) >> 52) & 0x7FF);
    const bool finite = fa != 0x7FF && fb != 0x7FF;
    const bool close = static_cast<std::uint32_t>(fa - fb + kCloseFields) <= 2 * kCloseFields;
    if (finite && (close || a == 0 || b == 0)) [[likely]] {
      return a + b;
    }
    return static_cast<double>(SoftExtended(a) + SoftExtended(b));
  }

  // The 80-bit memory layout of the x87 type: the mantissa with its explicit
  // top bit, and the sign above a 15-bit exponent biased by 16383. For the
  // check against the hardware type; the encodings the x87 unit itself never
  // produces (unnormals, pseudo-denormals) are not read.
  struct Layout {
    std::uint64_t mantissa = 0;
    std::uint16_t signExponent = 0;
  };

  Layout ToLayout() const {
    const std::uint16_t sign = (se_ & kSign) ? 0x8000 : 0;
    const std::int32_t e = Exponent();
    if (mant_ == 0) return {0, sign};
    if (e < kMinExponent) return {mant_ >> (kMinExponent - e), sign};
    return {mant_, static_cast<std::uint16_t>(sign | (e - kBias + kX87Bias))};
  }

  static SoftExtended FromLayout(Layout l) {
    SoftExtended x;
    x.se_ = (l.signExponent & 0x8000) ? kSign : 0;
    const int field = l.signExponent & 0x7FFF;
    if (l.mantissa == 0) return x;
    const int lead = std::countl_zero(l.mantissa);
    x.mant_ = l.mantissa << lead;
    x.se_ |=
        static_cast<std::uint64_t>(field == 0 ? kMinExponent - lead : field - kX87Bias + kBias);
    return x;
  }

 private:
  // The value is mant_ · 2^(e - kBias - 63), where e is the biased exponent
  // in se_'s low bits; se_'s top bit is the sign. A finite nonzero value,
  // subnormals too, keeps its top mantissa bit set and has 0 < e < kSpecial;
  // zero has mant_ 0 and e 0; an infinity or NaN has e kSpecial and the x87
  // mantissa (kHalf for an infinity). The bias puts every finite exponent
  // below 2^16 and the special one at 2^16, so that two values that are
  // neither negative nor special are told apart by one test.
  static constexpr std::int32_t kX87Bias = 16383;
  static constexpr std::int32_t kBias = 0xC000;
  static constexpr std::int32_t kMinExponent = 1 - kX87Bias + kBias;  // of the normal numbers
  static constexpr std::int32_t kMaxExponent = kX87Bias + kBias;      // of the finite numbers
  static constexpr std::int32_t kSpecial = kMaxExponent + 1;          // infinities and NaNs
  static_assert(kSpecial == 1u << 16 && kMinExponent - 63 > 0);
  static constexpr std::uint64_t kSign = 1ull << 63;
  static constexpr std::uint64_t kHalf = 1ull << 63;
  static constexpr std::uint64_t kQuiet = 1ull << 62;
  static constexpr std::uint64_t kIndefinite = kHalf | kQuiet;  // the NaN of an invalid operation
  // Two doubles' 53-bit mantissas aligned 10 places apart fit in 64 bits.
  static constexpr std::int32_t kCloseFields = 64 - 53 - 1;

  std::uint64_t mant_ = 0;
  std::uint64_t se_ = 0;

  // The reciprocals of the mantissas with at most kShortBits bits, which
  // whole numbers up to 255 times a power of two have.
  static constexpr int kShortBits = 8;
  static constexpr std::size_t ShortIndex(std::uint64_t mant) {
    return static_cast<std::size_t>((mant >> (64 - kShortBits)) - (1u << (kShortBits - 1)));
  }
  static constexpr std::array<std::uint64_t, 1u << (kShortBits - 1)> kShortReciprocals = [] {
    std::array<std::uint64_t, 1u << (kShortBits - 1)> r{};
    for (std::size_t i = 0; i < r.size(); ++i) {
      r[i] = wide::Reciprocal((static_cast<std::uint64_t>(i) | (1u << (kShortBits - 1)))
                              << (64 - kShortBits));
    }
    return r;
  }();

  // std::bit_cast is missing from the libc++ of emscripten 3.1.6; both
  // compilers have the builtin behind it.
  static constexpr std::uint64_t BitsOf(double d) { return __builtin_bit_cast(std::uint64_t, d); }
  static constexpr double DoubleOf(std::uint64_t bits) { return __builtin_bit_cast(double, bits); }

  static constexpr SoftExtended Make(std::uint64_t sign, std::uint64_t exponent,
                                     std::uint64_t mant) {
    SoftExtended x;
    x.se_ = sign | exponent;
    x.mant_ = mant;
    return x;
  }
  static constexpr SoftExtended Zero(std::uint64_t sign) { return Make(sign, 0, 0); }
  static constexpr SoftExtended Infinity(std::uint64_t sign) { return Make(sign, kSpecial, kHalf); }
  static constexpr SoftExtended Indefinite() { return Make(kSign, kSpecial, kIndefinite); }

  std::int32_t Exponent() const { return static_cast<std::int32_t>(se_ & ~kSign); }
  std::uint64_t Sign() const { return se_ & kSign; }
  // Finite and nonzero.
  bool Ordinary() const {
    return static_cast<std::uint32_t>(Exponent() - 1) < static_cast<std::uint32_t>(kSpecial - 1);
  }
  bool IsNaN() const { return Exponent() == kSpecial && mant_ != kHalf; }
  bool IsInfinity() const { return Exponent() == kSpecial && mant_ == kHalf; }

  // |*this| < |b|, for values that are not NaNs.
  bool MagnitudeBelow(const SoftExtended& b) const {
    return Exponent() < b.Exponent() || (Exponent() == b.Exponent() && mant_ < b.mant_);
  }

  struct OrderKey {
    std::int64_t hi;
    std::uint64_t lo;
  };
  OrderKey Key() const {
    const auto hi = static_cast<std::uint64_t>(Exponent());
    const std::uint64_t mask = 0 - (se_ >> 63);
    // Two's complement negation: invert, then add one with its carry.
    const std::uint64_t lo = (mant_ ^ mask) - mask;
    const std::uint64_t carry = mask & (mant_ == 0 ? 1 : 0);
    return {static_cast<std::int64_t>((hi ^ mask) + carry), lo};
  }

  // (hi + lo/2^64) · 2^(exponent - kBias - 63) rounded into the format, hi
  // with its top bit set. lo holds what lies below the mantissa: its top bit
  // is the first bit below, and it is nonzero exactly when anything below is.
  static SoftExtended Round(std::uint64_t sign, std::int32_t exponent, std::uint64_t hi,
                            std::uint64_t lo) {
    if (exponent < kMinExponent || exponent > kMaxExponent) [[unlikely]] {
      return RoundOutside(sign, exponent, hi, lo);
    }
    const auto e = static_cast<std::uint64_t>(exponent);
    if (lo > kHalf || (lo == kHalf && (hi & 1))) {
      // Past the largest mantissa: the next power of two, past the largest
      // exponent the infinity, which has the same form.
      if (++hi == 0) return Make(sign, e + 1, kHalf);
    }
    return Make(sign, e, hi);
  }

  // hi / 2^shift rounded to nearest even, for 1 <= shift; below is whether
  // anything lies below hi's last bit.
  static constexpr std::uint64_t ShiftRounded(std::uint64_t hi, bool below, int shift) {
    if (shift > 64) return 0;  // below a quarter of the last place
    const std::uint64_t kept = shift == 64 ? 0 : hi >> shift;
    const std::uint64_t dropped = hi << (64 - shift);  // its top bit the first one dropped
    const bool up = dropped > kHalf || (dropped == kHalf && (below || (kept & 1)));
    return kept + (up ? 1 : 0);
  }

  [[gnu::noinline]] static SoftExtended RoundOutside(std::uint64_t sign, std::int32_t exponent,
                                                     std::uint64_t hi, std::uint64_t lo) {
    if (exponent > kMaxExponent) return Infinity(sign);
    // A subnormal keeps the bits at or above 2^(kMinExponent - kBias - 63).
    const std::uint64_t m = ShiftRounded(hi, lo != 0, kMinExponent - exponent);
    if (m == 0) return Zero(sign);
    const int lead = std::countl_zero(m);
    return Make(sign, static_cast<std::uint64_t>(kMinExponent - lead), m << lead);
  }

  // Taking the value, not a reference, keeps the caller's operand in
  // registers; so do the other slow paths.
  [[gnu::noinline]] static double ToDoubleOutside(SoftExtended x) {
    const std::int32_t exp = x.Exponent() - kBias;
    std::uint64_t magnitude = 0;
    if (x.Exponent() == kSpecial) {
      // An infinity, or a NaN keeping the top of its payload.
      magnitude = (0x7FFull << 52) | ((x.mant_ & ~kHalf) >> 11);
    } else if (exp > 1023) {
      magnitude = 0x7FFull << 52;
    } else if (x.mant_ != 0) {
      // A double subnormal counts in 2^-1074; a rounding up to 2^52 makes
      // the smallest normal double, with the same bits.
      magnitude = ShiftRounded(x.mant_, false, 11 + (-1022 - exp));
    }
    return DoubleOf(x.Sign() | magnitude);
  }

  // a + b for |a| >= |b|, both finite and nonzero.
  static SoftExtended AddOrdinary(const SoftExtended& a, const SoftExtended& b) {
    // b's mantissa aligned to a's as 128 bits (bh, bl), a's being (mant_, 0);
    // what falls off the end is kept as one sticky bit.
    const std::int32_t ea = a.Exponent();
    const std::int32_t d = ea - b.Exponent();
    std::uint64_t bh = 0, bl = 0;
    if (d == 0) {
      bh = b.mant_;
    } else if (d < 64) {
      bh = b.mant_ >> d;
      bl = b.mant_ << (64 - d);
    } else if (d == 64) {
      bl = b.mant_;
    } else if (d < 128) {
      bl = (b.mant_ >> (d - 64)) | ((b.mant_ << (128 - d)) != 0 ? 1 : 0);
    } else {
      bl = 1;
    }
    const std::uint64_t sign = a.Sign();
    if (sign == b.Sign()) {
      const std::uint64_t hi = a.mant_ + bh;
      if (hi >= a.mant_) return Round(sign, ea, hi, bl);
      // A carry: one more bit, so the sum moves down by one place.
      return Round(sign, ea + 1, kHalf | (hi >> 1), (hi << 63) | (bl >> 1) | (bl & 1));
    }
    const std::uint64_t lo = 0 - bl;
    const std::uint64_t hi = a.mant_ - bh - (bl != 0 ? 1 : 0);
    if (hi == 0 && lo == 0) return Zero(0);  // x + (-x) is +0
    // Only a difference of exact operands (d <= 1) moves by more than one
    // place, so a sticky bit never rises to the rounding position.
    const int lead = hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(lo);
    std::uint64_t h = 0, l = 0;
    if (lead == 0) {
      h = hi;
      l = lo;
    } else if (lead < 64) {
      h = (hi << lead) | (lo >> (64 - lead));
      l = lo << lead;
    } else {
      h = lo << (lead - 64);
    }
    return Round(sign, ea - lead, h, l);
  }

  // The x87 unit's choice between NaN operands: the one with the larger
  // mantissa, the positive one of equal mantissas, quieted.
  static SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) {
    const bool second = b.mant_ > a.mant_ || (b.mant_ == a.mant_ && b.Sign() == 0);
    SoftExtended n = !a.IsNaN() ? b : !b.IsNaN() ? a : second ? b : a;
    n.mant_ |= kQuiet;
    return n;
  }

  [[gnu::noinline]] static SoftExtended MulSpecial(SoftExtended a, SoftExtended b) {
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    const std::uint64_t sign = (a.se_ ^ b.se_) & kSign;
    if (a.IsInfinity() || b.IsInfinity()) {
      if (a.mant_ == 0 || b.mant_ == 0) return Indefinite();  // 0 · inf
      return Infinity(sign);
    }
    return Zero(sign);
  }

  [[gnu::noinline]] static SoftExtended DivSpecial(SoftExtended a, SoftExtended b) {
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    const std::uint64_t sign = (a.se_ ^ b.se_) & kSign;
    if (a.IsInfinity()) return b.IsInfinity() ? Indefinite() : Infinity(sign);
    if (b.IsInfinity()) return Zero(sign);
    if (b.mant_ == 0) return a.mant_ == 0 ? Indefinite() : Infinity(sign);
    return Zero(sign);  // 0 / x
  }

  // A sum with a zero is common (the rules' totals start at 0), so it is
  // worked out inline; infinities and NaNs are not.
  static SoftExtended AddSpecial(const SoftExtended& a, const SoftExtended& b) {
    if (a.Exponent() != kSpecial && b.Exponent() != kSpecial) [[likely]] {
      if (a.mant_ == 0 && b.mant_ == 0) return Zero(a.Sign() & b.Sign());
      return a.mant_ == 0 ? b : a;
    }
    return AddInfinityOrNaN(a, b);
  }

  [[gnu::noinline]] static SoftExtended AddInfinityOrNaN(SoftExtended a, SoftExtended b) {
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    if (a.IsInfinity() && b.IsInfinity()) return a.Sign() == b.Sign() ? a : Indefinite();
    return a.IsInfinity() ? a : b;
  }
};

}  // namespace armorchance

// What the rules ask of the type: its mantissa and its rounding.
template <>
class std::numeric_limits<armorchance::SoftExtended> {
 public:
  static constexpr bool is_specialized = true;
  static constexpr int radix = 2;
  static constexpr int digits = 64;
  static constexpr float_round_style round_style = round_to_nearest;
};
