// Checks the software Extended against the x87 long double, bit for bit:
// every operation and conversion it offers on N operands each (the sum of
// two doubles rounded to double too), and the portable 128-bit word
// operations against the native ones.
// Usage: extended_check N [SEED]. Exits 1 if any result differs.

#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "extended_operands.h"
#include "rules/soft_extended.h"
#include "rules/wide_words.h"

namespace armorchance::extended_check {
namespace {

struct Tally {
  const char* name;
  std::uint64_t checked = 0;
  std::uint64_t differ = 0;
};

// The first few differences are printed; all are counted.
void Differs(Tally& t, const char* what) {
  if (++t.differ <= 5) std::printf("%s differs: %s\n", t.name, what);
}

void PrintLayout(char* out, std::size_t size, const char* label, Layout l) {
  std::snprintf(out, size, "%s %04x:%016" PRIx64, label, l.signExponent, l.mantissa);
}

template <typename Hardware, typename Software>
void CheckBinary(Tally& t, Rng& rng, std::uint64_t n, Hardware hw, Software sw) {
  for (std::uint64_t i = 0; i < n; ++i) {
    const Layout a = Operand(rng);
    const Layout b = Partner(rng, a);
    const Layout want = FromHardware(hw(ToHardware(a), ToHardware(b)));
    const Layout got = sw(SoftExtended::FromLayout(a), SoftExtended::FromLayout(b)).ToLayout();
    ++t.checked;
    if (!SameBits(want, got)) {
      char line[200], pa[48], pb[48], pw[48], pg[48];
      PrintLayout(pa, sizeof pa, "a", a);
      PrintLayout(pb, sizeof pb, "b", b);
      PrintLayout(pw, sizeof pw, "x87", want);
      PrintLayout(pg, sizeof pg, "soft", got);
      std::snprintf(line, sizeof line, "%s %s: %s, %s", pa, pb, pw, pg);
      Differs(t, line);
    }
  }
}

void CheckLessEqual(Tally& t, Rng& rng, std::uint64_t n) {
  for (std::uint64_t i = 0; i < n; ++i) {
    const Layout a = Operand(rng);
    // Equal values, and the same value with the other sign, too.
    Layout b = rng.Below(8) == 0 ? a : Partner(rng, a);
    if (rng.Below(16) == 0) b.signExponent ^= 0x8000;
    const bool want = ToHardware(a) <= ToHardware(b);
    const bool got = SoftExtended::FromLayout(a) <= SoftExtended::FromLayout(b);
    ++t.checked;
    if (want != got) {
      char line[120], pa[48], pb[48];
      PrintLayout(pa, sizeof pa, "a", a);
      PrintLayout(pb, sizeof pb, "b", b);
      std::snprintf(line, sizeof line, "%s <= %s: x87 %d", pa, pb, want);
      Differs(t, line);
    }
  }
}

// Extended values near where a double rounds: around its subnormals, its
// largest values and the halfway points of its 53-bit mantissa.
Layout NearDouble(Rng& rng) {
  if (rng.Below(4) == 0) return Operand(rng);
  const bool negative = rng.Below(2) != 0;
  static constexpr int kAround[] = {1023, 1024, -1022, -1074, -1075, 0};
  const int centre = kAround[rng.Below(sizeof kAround / sizeof kAround[0])];
  const int field = kOneField + centre + static_cast<int>(rng.Between(-60, 3));
  std::uint64_t mantissa = Mantissa(rng);
  if (rng.Below(2)) mantissa = (mantissa & ~0x7FFull) | (0x400 + rng.Between(-1, 1));
  return Finite(negative, field, mantissa);
}

void CheckToDouble(Tally& t, Rng& rng, std::uint64_t n) {
  for (std::uint64_t i = 0; i < n; ++i) {
    const Layout a = NearDouble(rng);
    const double want = static_cast<double>(ToHardware(a));
    const double got = static_cast<double>(SoftExtended::FromLayout(a));
    ++t.checked;
    if (std::memcmp(&want, &got, sizeof want) != 0) {
      char line[120], pa[48];
      PrintLayout(pa, sizeof pa, "a", a);
      std::snprintf(line, sizeof line, "%s: x87 %a, soft %a", pa, want, got);
      Differs(t, line);
    }
  }
}

void CheckFromDouble(Tally& t, Rng& rng, std::uint64_t n) {
  for (std::uint64_t i = 0; i < n; ++i) {
    // Any bits: subnormals, infinities and NaNs, signalling ones too.
    std::uint64_t bits = rng.Next();
    switch (rng.Below(8)) {
      case 0:
        bits &= 0x800FFFFFFFFFFFFFull;  // subnormals
        break;
      case 1:
        bits |= 0x7FF0000000000000ull;  // infinities and NaNs
        break;
      case 2:
        bits &= 0xFFF0000000000000ull;  // powers of two
        break;
      case 3:
        bits &= 0x8000000000000000ull;  // zeros
        break;
    }
    double d;
    std::memcpy(&d, &bits, sizeof d);
    const Layout want = FromHardware(static_cast<long double>(d));
    const Layout got = SoftExtended(d).ToLayout();
    ++t.checked;
    if (!SameBits(want, got)) {
      char line[120];
      std::snprintf(line, sizeof line, "%016" PRIx64, bits);
      Differs(t, line);
    }
  }
}

// The sum of two doubles rounded to double: exponents close enough for the
// double addition, one either side of that, far apart, any bits, x + (-x),
// and zeros of both signs with anything.
void CheckSumOfDoubles(Tally& t, Rng& rng, std::uint64_t n) {
  for (std::uint64_t i = 0; i < n; ++i) {
    const std::uint64_t bitsA = rng.Below(4) == 0 ? rng.Next() : rng.Next() >> 1 >> rng.Below(12);
    std::uint64_t bitsB = rng.Next();
    if (rng.Below(4) != 0) {
      const auto field = static_cast<std::int64_t>((bitsA >> 52) & 0x7FF) + rng.Between(-12, 12);
      const std::uint64_t clamped = field < 0 ? 0 : field > 0x7FF ? 0x7FF : field;
      bitsB = (bitsB & 0x800FFFFFFFFFFFFFull) | (clamped << 52);
    }
    double a = 0, b = 0;
    std::memcpy(&a, &bitsA, sizeof a);
    std::memcpy(&b, &bitsB, sizeof b);
    switch (rng.Below(16)) {
      case 0:
      case 1:
        b = -a;
        break;
      case 2:
        a = rng.Below(2) ? 0.0 : -0.0;
        break;
      case 3:
        b = rng.Below(2) ? 0.0 : -0.0;
        break;
      default:
        break;
    }
    const double want =
        static_cast<double>(static_cast<long double>(a) + static_cast<long double>(b));
    const double got = SoftExtended::SumOfDoubles(a, b);
    ++t.checked;
    // Which of two NaNs the x87 sum gives follows the operands' order in the
    // instruction, and that order is the compiler's choice (a sanitizer build
    // swaps them): of two NaNs, any NaN agrees. The rules never form one.
    const bool eitherNaN = std::isnan(a) && std::isnan(b) && std::isnan(got);
    if (!eitherNaN && std::memcmp(&want, &got, sizeof want) != 0) {
      char line[120];
      std::snprintf(line, sizeof line, "%a + %a: x87 %a, soft %a", a, b, want, got);
      Differs(t, line);
    }
  }
}

void CheckFromInteger(Tally& t, Rng& rng, std::uint64_t n) {
  for (std::uint64_t i = 0; i < n; ++i) {
    // Every magnitude from one bit to 64, of both signs, and int's range.
    const auto wide = static_cast<long long>(rng.Next() >> rng.Below(64));
    const auto narrow = static_cast<int>(rng.Next() >> (32 + rng.Below(32)));
    const Layout want = FromHardware(static_cast<long double>(wide));
    const Layout got = SoftExtended(wide).ToLayout();
    const Layout wantNarrow = FromHardware(static_cast<long double>(narrow));
    const Layout gotNarrow = SoftExtended(narrow).ToLayout();
    ++t.checked;
    if (!SameBits(want, got) || !SameBits(wantNarrow, gotNarrow)) {
      char line[120];
      std::snprintf(line, sizeof line, "%lld or %d", wide, narrow);
      Differs(t, line);
    }
  }
}

void CheckWords(Tally& t, Rng& rng, std::uint64_t n) {
  for (std::uint64_t i = 0; i < n; ++i) {
    const std::uint64_t a = rng.Below(2) ? Mantissa(rng) : rng.Next() >> rng.Below(64);
    const std::uint64_t b = rng.Below(8) == 0 ? ~0ull : Mantissa(rng);
    const wide::Words p = wide::Mul(a, b), pp = wide::MulPortable(a, b);
    // A dividend below b·2^64, the quotient's contract.
    const std::uint64_t hi = rng.Below(8) == 0 ? b - 1 : Mantissa(rng) % b;
    const std::uint64_t lo = rng.Below(8) == 0 ? ~0ull : rng.Next();
    const wide::Quotient q = wide::Div(hi, lo, b), qp = wide::DivPortable(hi, lo, b);
    const wide::Quotient qi = wide::DivPreinverted(hi, lo, b, wide::Reciprocal(b));
    ++t.checked;
    if (p.hi != pp.hi || p.lo != pp.lo || q.q != qp.q || q.r != qp.r || qi.q != q.q ||
        qi.r != q.r) {
      char line[160];
      std::snprintf(line, sizeof line, "%016" PRIx64 " %016" PRIx64 " %016" PRIx64 " %016" PRIx64,
                    a, b, hi, lo);
      Differs(t, line);
    }
  }
}

}  // namespace
}  // namespace armorchance::extended_check

int main(int argc, char** argv) {
  using namespace armorchance;
  using namespace armorchance::extended_check;
  if (argc < 2) {
    std::fprintf(stderr, "usage: extended_check N [SEED]\n");
    return 2;
  }
  const std::uint64_t n = std::strtoull(argv[1], nullptr, 10);
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 25;
  Rng rng(seed);
  Tally tallies[] = {{"a + b"},        {"a * b"},         {"a / b"},
                     {"a <= b"},       {"to double"},     {"from double"},
                     {"from integer"}, {"128-bit words"}, {"sum of doubles"}};
  const auto start = std::chrono::steady_clock::now();
  CheckBinary(
      tallies[0], rng, n, [](long double a, long double b) { return a + b; },
      [](const SoftExtended& a, const SoftExtended& b) { return a + b; });
  CheckBinary(
      tallies[1], rng, n, [](long double a, long double b) { return a * b; },
      [](const SoftExtended& a, const SoftExtended& b) { return a * b; });
  CheckBinary(
      tallies[2], rng, n, [](long double a, long double b) { return a / b; },
      [](const SoftExtended& a, const SoftExtended& b) { return a / b; });
  CheckLessEqual(tallies[3], rng, n);
  CheckToDouble(tallies[4], rng, n);
  CheckFromDouble(tallies[5], rng, n);
  CheckFromInteger(tallies[6], rng, n);
  CheckWords(tallies[7], rng, n);
  CheckSumOfDoubles(tallies[8], rng, n);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::uint64_t differ = 0;
  for (const Tally& t : tallies) {
    std::printf("%-14s %" PRIu64 " checked, %" PRIu64 " differ\n", t.name, t.checked, t.differ);
    differ += t.differ;
  }
  std::printf("seed %" PRIu64 ", %.1f s\n", seed, seconds);
  return differ == 0 ? 0 : 1;
}
