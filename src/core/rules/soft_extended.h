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

#include <bit>
#include <concepts>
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
    neg_ = (bits >> 63) != 0;
    const auto field = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((1ull << 52) - 1);
    if (field != 0 && field != 0x7FF) [[likely]] {
      mant_ = (fraction | (1ull << 52)) << 11;
      exp_ = field - 1023;
    } else if (field == 0x7FF) {
      // The x87 unit quiets a signalling NaN as it loads it.
      mant_ = kHalf | (fraction == 0 ? 0 : kQuiet | (fraction << 11));
      exp_ = kSpecialExp;
    } else if (fraction != 0) {
      const int lead = std::countl_zero(fraction);
      mant_ = fraction << lead;
      exp_ = -1011 - lead;  // fraction · 2^-1074
    }
  }

  template <std::integral I>
  constexpr SoftExtended(I i) {  // NOLINT: exact, as long double's
    if (i == 0) return;
    if constexpr (std::is_signed_v<I>) neg_ = i < 0;
    const auto u = static_cast<std::uint64_t>(i);
    const std::uint64_t magnitude = neg_ ? 0 - u : u;
    const int lead = std::countl_zero(magnitude);
    mant_ = magnitude << lead;
    exp_ = 63 - lead;
  }

  // Rounded to nearest even, to a subnormal where it is that small and to
  // infinity where it is too large.
  explicit operator double() const {
    if (exp_ >= -1022 && exp_ <= 1023) [[likely]] {
      std::uint64_t m = mant_ >> 11;  // 53 bits, the top one the implicit one
      const std::uint64_t rest = mant_ & 0x7FF;
      if (rest > 0x400 || (rest == 0x400 && (m & 1))) ++m;
      // Adding m carries its top bit, and any carry of the rounding, into
      // the exponent field: 2^53 becomes the next power of two, or infinity.
      const std::uint64_t magnitude = (static_cast<std::uint64_t>(exp_ + 1022) << 52) + m;
      return DoubleOf(Sign() | magnitude);
    }
    return ToDoubleOutside();
  }

  friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
    if (!(a.Ordinary() && b.Ordinary())) [[unlikely]] {
      return MulSpecial(a, b);
    }
    const wide::Words p = wide::Mul(a.mant_, b.mant_);
    const bool neg = a.neg_ != b.neg_;
    // The product of two mantissas in [2^63, 2^64) lies in [2^126, 2^128).
    if (p.hi >> 63) return Round(neg, a.exp_ + b.exp_ + 1, p.hi, p.lo);
    return Round(neg, a.exp_ + b.exp_, (p.hi << 1) | (p.lo >> 63), p.lo << 1);
  }

  friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) {
    if (!(a.Ordinary() && b.Ordinary())) [[unlikely]] {
      return DivSpecial(a, b);
    }
    const bool neg = a.neg_ != b.neg_;
    // The dividend is scaled so that the quotient has exactly 64 bits; the
    // remainder then says which side of the halfway point the rest lies.
    std::int32_t exp = a.exp_ - b.exp_;
    wide::Quotient qr;
    if (a.mant_ >= b.mant_) {
      qr = wide::Div(a.mant_ >> 1, a.mant_ << 63, b.mant_);
    } else {
      qr = wide::Div(a.mant_, 0, b.mant_);
      --exp;
    }
    const std::uint64_t other = b.mant_ - qr.r;
    const std::uint64_t rest = qr.r == 0 ? 0 : qr.r < other ? 1 : qr.r == other ? kHalf : kHalf | 1;
    return Round(neg, exp, qr.q, rest);
  }

  friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) {
    if (!(a.Ordinary() && b.Ordinary())) [[unlikely]] {
      return AddSpecial(a, b);
    }
    return a.MagnitudeBelow(b) ? AddOrdinary(b, a) : AddOrdinary(a, b);
  }

  friend bool operator<=(const SoftExtended& a, const SoftExtended& b) {
    if (a.exp_ == kSpecialExp || b.exp_ == kSpecialExp) [[unlikely]] {
      if (a.IsNaN() || b.IsNaN()) return false;
    }
    if (a.neg_ != b.neg_) return a.neg_ || (a.mant_ == 0 && b.mant_ == 0);
    return a.neg_ ? !a.MagnitudeBelow(b) : !b.MagnitudeBelow(a);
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
    const std::uint16_t sign = neg_ ? 0x8000 : 0;
    if (mant_ == 0) return {0, sign};
    if (exp_ < kMinExp) return {mant_ >> (kMinExp - exp_), sign};
    return {mant_, static_cast<std::uint16_t>(sign | (exp_ + kBias))};
  }

  static SoftExtended FromLayout(Layout l) {
    SoftExtended x;
    x.neg_ = (l.signExponent & 0x8000) != 0;
    const int field = l.signExponent & 0x7FFF;
    if (l.mantissa == 0) return x;
    const int lead = std::countl_zero(l.mantissa);
    x.mant_ = l.mantissa << lead;
    x.exp_ = field == 0 ? kMinExp - lead : field - kBias;
    return x;
  }

 private:
  static constexpr std::int32_t kBias = 16383;
  static constexpr std::int32_t kMinExp = 1 - kBias;        // of the normal numbers
  static constexpr std::int32_t kMaxExp = kBias;            // of the finite numbers
  static constexpr std::int32_t kSpecialExp = kMaxExp + 1;  // infinities and NaNs
  static constexpr std::int32_t kZeroExp = -2 * kBias;      // below every subnormal
  static constexpr std::uint64_t kHalf = 1ull << 63;
  static constexpr std::uint64_t kQuiet = 1ull << 62;
  static constexpr std::uint64_t kIndefinite = kHalf | kQuiet;  // the NaN of an invalid operation

  // value = mant_ · 2^(exp_ - 63). A finite nonzero value, subnormals too,
  // keeps its top mantissa bit set; zero has mant_ 0 and exp_ kZeroExp; an
  // infinity or NaN has exp_ kSpecialExp and the x87 mantissa (kHalf for an
  // infinity).
  std::uint64_t mant_ = 0;
  std::int32_t exp_ = kZeroExp;
  bool neg_ = false;

  // std::bit_cast is missing from the libc++ of emscripten 3.1.6; both
  // compilers have the builtin behind it.
  static constexpr std::uint64_t BitsOf(double d) { return __builtin_bit_cast(std::uint64_t, d); }
  static constexpr double DoubleOf(std::uint64_t bits) { return __builtin_bit_cast(double, bits); }

  static constexpr SoftExtended Make(bool neg, std::int32_t exp, std::uint64_t mant) {
    SoftExtended x;
    x.neg_ = neg;
    x.exp_ = exp;
    x.mant_ = mant;
    return x;
  }
  static constexpr SoftExtended Zero(bool neg) { return Make(neg, kZeroExp, 0); }
  static constexpr SoftExtended Infinity(bool neg) { return Make(neg, kSpecialExp, kHalf); }
  static constexpr SoftExtended Indefinite() { return Make(true, kSpecialExp, kIndefinite); }

  // Finite and nonzero.
  bool Ordinary() const { return exp_ > kZeroExp && exp_ < kSpecialExp; }
  bool IsNaN() const { return exp_ == kSpecialExp && mant_ != kHalf; }
  bool IsInfinity() const { return exp_ == kSpecialExp && mant_ == kHalf; }
  std::uint64_t Sign() const { return static_cast<std::uint64_t>(neg_) << 63; }

  // |*this| < |b|, for values that are not NaNs.
  bool MagnitudeBelow(const SoftExtended& b) const {
    return exp_ < b.exp_ || (exp_ == b.exp_ && mant_ < b.mant_);
  }

  // (hi + lo/2^64) · 2^(exp - 63) rounded into the format, hi with its top
  // bit set. lo holds what lies below the mantissa: its top bit is the first
  // bit below, and it is nonzero exactly when anything below is.
  static SoftExtended Round(bool neg, std::int32_t exp, std::uint64_t hi, std::uint64_t lo) {
    if (exp < kMinExp || exp > kMaxExp) [[unlikely]] {
      return RoundOutside(neg, exp, hi, lo);
    }
    if (lo > kHalf || (lo == kHalf && (hi & 1))) {
      // Past the largest mantissa: the next power of two, past the largest
      // exponent the infinity, which has the same form.
      if (++hi == 0) return Make(neg, exp + 1, kHalf);
    }
    return Make(neg, exp, hi);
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

  [[gnu::noinline]] static SoftExtended RoundOutside(bool neg, std::int32_t exp, std::uint64_t hi,
                                                     std::uint64_t lo) {
    if (exp > kMaxExp) return Infinity(neg);
    // A subnormal keeps the bits at or above 2^(kMinExp - 63).
    const std::uint64_t m = ShiftRounded(hi, lo != 0, kMinExp - exp);
    if (m == 0) return Zero(neg);
    const int lead = std::countl_zero(m);
    return Make(neg, kMinExp - lead, m << lead);
  }

  [[gnu::noinline]] double ToDoubleOutside() const {
    std::uint64_t magnitude = 0;
    if (exp_ == kSpecialExp) {
      // An infinity, or a NaN keeping the top of its payload.
      magnitude = (0x7FFull << 52) | ((mant_ & ~kHalf) >> 11);
    } else if (exp_ > 1023) {
      magnitude = 0x7FFull << 52;
    } else if (mant_ != 0) {
      // A double subnormal counts in 2^-1074; a rounding up to 2^52 makes
      // the smallest normal double, with the same bits.
      magnitude = ShiftRounded(mant_, false, 11 + (-1022 - exp_));
    }
    return DoubleOf(Sign() | magnitude);
  }

  // a + b for |a| >= |b|, both finite and nonzero.
  static SoftExtended AddOrdinary(const SoftExtended& a, const SoftExtended& b) {
    // b's mantissa aligned to a's as 128 bits (bh, bl), a's being (mant_, 0);
    // what falls off the end is kept as one sticky bit.
    const std::int32_t d = a.exp_ - b.exp_;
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
    if (a.neg_ == b.neg_) {
      const std::uint64_t hi = a.mant_ + bh;
      if (hi >= a.mant_) return Round(a.neg_, a.exp_, hi, bl);
      // A carry: one more bit, so the sum moves down by one place.
      return Round(a.neg_, a.exp_ + 1, kHalf | (hi >> 1), (hi << 63) | (bl >> 1) | (bl & 1));
    }
    const std::uint64_t lo = 0 - bl;
    const std::uint64_t hi = a.mant_ - bh - (bl != 0 ? 1 : 0);
    if (hi == 0 && lo == 0) return Zero(false);  // x + (-x) is +0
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
    return Round(a.neg_, a.exp_ - lead, h, l);
  }

  // The x87 unit's choice between NaN operands: the one with the larger
  // mantissa, the positive one of equal mantissas, quieted.
  static SoftExtended PropagateNaN(const SoftExtended& a, const SoftExtended& b) {
    const bool second = b.mant_ > a.mant_ || (b.mant_ == a.mant_ && !b.neg_);
    SoftExtended n = !a.IsNaN() ? b : !b.IsNaN() ? a : second ? b : a;
    n.mant_ |= kQuiet;
    return n;
  }

  [[gnu::noinline]] static SoftExtended MulSpecial(const SoftExtended& a, const SoftExtended& b) {
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    const bool neg = a.neg_ != b.neg_;
    if (a.IsInfinity() || b.IsInfinity()) {
      if (a.mant_ == 0 || b.mant_ == 0) return Indefinite();  // 0 · inf
      return Infinity(neg);
    }
    return Zero(neg);
  }

  [[gnu::noinline]] static SoftExtended DivSpecial(const SoftExtended& a, const SoftExtended& b) {
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    const bool neg = a.neg_ != b.neg_;
    if (a.IsInfinity()) return b.IsInfinity() ? Indefinite() : Infinity(neg);
    if (b.IsInfinity()) return Zero(neg);
    if (b.mant_ == 0) return a.mant_ == 0 ? Indefinite() : Infinity(neg);
    return Zero(neg);  // 0 / x
  }

  [[gnu::noinline]] static SoftExtended AddSpecial(const SoftExtended& a, const SoftExtended& b) {
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    if (a.IsInfinity() && b.IsInfinity()) return a.neg_ == b.neg_ ? a : Indefinite();
    if (a.IsInfinity()) return a;
    if (b.IsInfinity()) return b;
    if (a.mant_ == 0 && b.mant_ == 0) return Zero(a.neg_ && b.neg_);
    return a.mant_ == 0 ? b : a;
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
