#pragma once
// A 128-bit number as two 64-bit words: the full product of two words, the
// quotient and remainder of a 128-bit number by a word (by division, or by
// multiplying with the word's reciprocal), and the order of two such
// numbers. The software Extended needs no more than these. Each has a
// portable form of 32-bit halves, used where the compiler has no 128-bit
// type or the processor no 128-by-64 division, and kept here so that it can
// be checked against the native one.

#include <cstdint>

namespace armorchance::wide {

struct Words {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
};

struct Quotient {
  std::uint64_t q = 0;
  std::uint64_t r = 0;
};

inline constexpr std::uint64_t kLow32 = 0xFFFFFFFFu;

// a·b from its four 32-bit partial products.
constexpr Words MulPortable(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a0 = a & kLow32, a1 = a >> 32, b0 = b & kLow32, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t mid = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & kLow32)};
}

// One 32-bit digit of a quotient by d (top bit set): the digit of
// (rem·2^32 + next) / d, where rem < d, corrected from an estimate by d's
// top half as long division by hand does (at most two steps).
constexpr std::uint64_t DivDigit(std::uint64_t rem, std::uint64_t next, std::uint64_t d) {
  const std::uint64_t d1 = d >> 32, d0 = d & kLow32, base = 1ull << 32;
  std::uint64_t digit = rem / d1;
  std::uint64_t rhat = rem - digit * d1;
  while (digit >= base || digit * d0 > ((rhat << 32) | next)) {
    --digit;
    rhat += d1;
    if (rhat >= base) break;
  }
  return digit;
}

// (hi·2^64 + lo) / d for d with its top bit set and hi < d, in two 32-bit
// digits (the normalised divisor of Knuth's algorithm D).
constexpr Quotient DivPortable(std::uint64_t hi, std::uint64_t lo, std::uint64_t d) {
  const std::uint64_t lo1 = lo >> 32, lo0 = lo & kLow32;
  const std::uint64_t q1 = DivDigit(hi, lo1, d);
  const std::uint64_t mid = ((hi << 32) | lo1) - q1 * d;  // the true value is below d
  const std::uint64_t q0 = DivDigit(mid, lo0, d);
  const std::uint64_t r = ((mid << 32) | lo0) - q0 * d;
  return {(q1 << 32) | q0, r};
}

constexpr Words Mul(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
  __extension__ using Uint128 = unsigned __int128;
  const Uint128 p = static_cast<Uint128>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
  return MulPortable(a, b);
#endif
}

// a <= b as 128-bit numbers, in one compare with borrow where the compiler
// has the type.
inline bool LessEqual(Words a, Words b) {
#if defined(__SIZEOF_INT128__)
  __extension__ using Uint128 = unsigned __int128;
  return ((static_cast<Uint128>(a.hi) << 64) | a.lo) <= ((static_cast<Uint128>(b.hi) << 64) | b.lo);
#else
  return a.hi < b.hi || (a.hi == b.hi && a.lo <= b.lo);
#endif
}

// What DivPreinverted needs of d (top bit set): floor((2^128 - 1) / d) - 2^64.
constexpr std::uint64_t Reciprocal(std::uint64_t d) { return DivPortable(~d, ~0ull, d).q; }

// Same contract as DivPortable, given d's Reciprocal: two multiplications
// and at most two corrections instead of a division (Moeller and Granlund,
// "Improved division by invariant integers", 2011, algorithm 4).
constexpr Quotient DivPreinverted(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                                  std::uint64_t reciprocal) {
  const Words p = Mul(reciprocal, hi);
  const std::uint64_t low = p.lo + lo;
  std::uint64_t q = p.hi + hi + (low < lo ? 1 : 0) + 1;
  std::uint64_t r = lo - q * d;
  if (r > low) {
    --q;
    r += d;
  }
  if (r >= d) [[unlikely]] {
    ++q;
    r -= d;
  }
  return {q, r};
}

// Same contract as DivPortable. On x86-64 one divq does it; a 128-bit
// division through the compiler's library would test for cases that cannot
// occur here.
inline Quotient Div(std::uint64_t hi, std::uint64_t lo, std::uint64_t d) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  Quotient out;
  __asm__("divq %[d]" : "=a"(out.q), "=d"(out.r) : [d] "rm"(d), "a"(lo), "d"(hi) : "cc");
  return out;
#else
  return DivPortable(hi, lo, d);
#endif
}

}  // namespace armorchance::wide
