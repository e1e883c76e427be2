#pragma once
// The notation of the chance tables, as constexpr data: a test compares the
// slot's armor value V (or the row's first value A) with a threshold made
// from the penetration P, inclusively, so that a table row can be written
// as the rule reads:
//
//   {4, V <= P - 1 || A <= P / 2, 6}
//   {3, V <= 0.8_dec * P,        6}
//
// A table brings these names in with `using namespace notation;` inside the
// lambda that builds it, so that P, V, A and None reach no other scope.
//
// Every threshold is worked out in Extended: c·P is one rounded product of P
// and the extended value nearest the decimal c, P/n one rounded quotient,
// 3·P/4 is 3 × P then divided by 4, and P ± k is exact.

#include <array>
#include <cstddef>

#include "rules/extended.h"

namespace armorchance::notation {

// A decimal factor kept as the exact ratio of its digits, so that it becomes
// the nearest extended value and never passes through a double.
struct Decimal {
  long long num = 0;
  long long den = 1;
};

// 0.53_dec is 53/100: the literal's spelling, not its double value.
consteval Decimal operator""_dec(const char* spelling) {
  Decimal d;
  bool afterPoint = false;
  for (const char* p = spelling; *p != '\0'; ++p) {
    if (*p == '.') {
      afterPoint = true;
      continue;
    }
    if (*p < '0' || *p > '9') throw "a decimal factor is digits and one point";
    d.num = d.num * 10 + (*p - '0');
    if (afterPoint) d.den *= 10;
  }
  return d;
}

enum class Form : unsigned char {
  kNone,        // no test: never holds
  kTimes,       // (num/100)·P: every factor of the tables is in hundredths
  kPlus,        // P + num, num may be negative
  kOver,        // P / num
  kScaledOver,  // (num × P) / den
};

inline constexpr long long kMaxHundredths = 1000;

struct Threshold {
  Form form = Form::kNone;
  long long num = 0;
  long long den = 1;
};

// c·P with c = num/den, kept in hundredths; used in constant tables, where a
// factor finer than hundredths stops the build.
constexpr Threshold TimesP(long long num, long long den) {
  if (den <= 0 || 100 % den != 0) throw "a factor of the tables is a whole number of hundredths";
  const long long hundredths = num * (100 / den);
  if (hundredths < 0 || hundredths > kMaxHundredths)
    throw "a factor of the tables lies from 0 to 10";
  return {Form::kTimes, hundredths, 100};
}

struct PenetrationSymbol {};
inline constexpr PenetrationSymbol P{};

// n·P before a division: 3·P/4 divides the product, 2·P is used as it is.
struct ScaledPenetration {
  long long factor;
  constexpr operator Threshold() const { return TimesP(factor, 1); }
};

constexpr Threshold operator+(PenetrationSymbol, long long k) { return {Form::kPlus, k, 1}; }
constexpr Threshold operator-(PenetrationSymbol, long long k) { return {Form::kPlus, -k, 1}; }
constexpr Threshold operator/(PenetrationSymbol, long long n) { return {Form::kOver, n, 1}; }
constexpr ScaledPenetration operator*(long long n, PenetrationSymbol) { return {n}; }
constexpr Threshold operator/(ScaledPenetration s, long long n) {
  return {Form::kScaledOver, s.factor, n};
}
constexpr Threshold operator*(Decimal c, PenetrationSymbol) { return TimesP(c.num, c.den); }

enum class Operand : unsigned char {
  kSlotValue,   // v: the value of the slot being counted
  kFirstValue,  // A: the row's First, whichever slot is counted
};

struct OperandSymbol {
  Operand which;
};
inline constexpr OperandSymbol V{Operand::kSlotValue};
inline constexpr OperandSymbol A{Operand::kFirstValue};

struct Comparison {
  Operand lhs = Operand::kSlotValue;
  Threshold bound;  // lhs <= bound
};

constexpr Comparison operator<=(OperandSymbol lhs, Threshold bound) { return {lhs.which, bound}; }
constexpr Comparison operator<=(OperandSymbol lhs, PenetrationSymbol p) {
  return {lhs.which, p + 0};
}

// A test holds when its comparison holds, or its alternative does.
struct Test {
  Comparison either;
  Comparison orElse;
  constexpr Test() = default;
  constexpr Test(Comparison c) : either(c) {}  // NOLINT: a lone comparison is a test
  constexpr Test(Comparison a, Comparison b) : either(a), orElse(b) {}
};

constexpr Test operator||(Comparison a, Comparison b) { return {a, b}; }

// A table cell that says none: no test, nothing added.
inline constexpr Test None{};

// What a test reads: the penetration and the row's values for one slot.
struct TestInputs {
  Extended P;
  double v;  // the slot's value
  double A;  // the row's First
};

// The extended value nearest h/100, worked out once for every h the tables
// may use.
std::array<Extended, kMaxHundredths + 1> MakeHundredthsFactors();

inline const Extended& HundredthsFactor(long long hundredths) {
  static const std::array<Extended, kMaxHundredths + 1> kFactors = MakeHundredthsFactors();
  return kFactors[static_cast<std::size_t>(hundredths)];
}

inline Extended ThresholdValue(const Threshold& t, const Extended& P) {
  switch (t.form) {
    case Form::kTimes:
      return HundredthsFactor(t.num) * P;
    case Form::kPlus:
      return P + Extended(t.num);
    case Form::kOver:
      return P / Extended(t.num);
    case Form::kScaledOver:
      return (Extended(t.num) * P) / Extended(t.den);
    case Form::kNone:
      break;
  }
  return Extended(0);
}

// A test with its thresholds worked out for one penetration. A calculation
// has one P throughout, so each threshold is formed once and every slot is
// compared with the same rounded value.
struct PreparedComparison {
  bool present = false;
  Operand lhs = Operand::kSlotValue;
  Extended bound{0};
};

struct PreparedTest {
  PreparedComparison either;
  PreparedComparison orElse;
};

inline PreparedComparison Prepare(const Comparison& c, const Extended& P) {
  if (c.bound.form == Form::kNone) return {};
  return {true, c.lhs, ThresholdValue(c.bound, P)};
}

inline PreparedTest Prepare(const Test& t, const Extended& P) {
  return {Prepare(t.either, P), Prepare(t.orElse, P)};
}

template <std::size_t N>
std::array<PreparedTest, N> Prepare(const std::array<Test, N>& tests, const Extended& P) {
  std::array<PreparedTest, N> prepared;
  for (std::size_t i = 0; i < N; ++i) prepared[i] = Prepare(tests[i], P);
  return prepared;
}

inline bool Holds(const PreparedComparison& c, double v, double A) {
  return c.present && Extended(c.lhs == Operand::kSlotValue ? v : A) <= c.bound;
}

inline bool Passes(const PreparedTest& t, double v, double A) {
  return Holds(t.either, v, A) || Holds(t.orElse, v, A);
}

inline bool Passes(const Test& t, const TestInputs& in) {
  return Passes(Prepare(t, in.P), in.v, in.A);
}

}  // namespace armorchance::notation
