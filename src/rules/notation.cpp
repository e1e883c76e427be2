#include "rules/notation.h"

#include <array>

namespace armorchance::notation {
namespace {

// The factors of the tables are hundredths; each is worked out once. The
// nearest extended value to a ratio does not depend on how it is written,
// so 1.5 and 1.50 are the same factor.
constexpr long long kMaxHundredths = 1000;

const Extended& HundredthsFactor(long long hundredths) {
  static const auto kFactors = [] {
    std::array<Extended, kMaxHundredths + 1> f{};
    for (long long h = 0; h <= kMaxHundredths; ++h) f[static_cast<std::size_t>(h)] = ExtendedRatio(h, 100);
    return f;
  }();
  return kFactors[static_cast<std::size_t>(hundredths)];
}

Extended DecimalFactor(long long num, long long den) {
  if (den > 0 && 100 % den == 0) {
    const long long hundredths = num * (100 / den);
    if (hundredths >= 0 && hundredths <= kMaxHundredths) return HundredthsFactor(hundredths);
  }
  return ExtendedRatio(num, den);
}

}  // namespace

Extended ThresholdValue(const Threshold& t, const Extended& P) {
  switch (t.form) {
    case Form::kTimes:
      return t.den == 1 ? Extended(t.num) * P : DecimalFactor(t.num, t.den) * P;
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

bool Holds(const Comparison& c, const TestInputs& in) {
  if (c.bound.form == Form::kNone) return false;
  const double lhs = c.lhs == Operand::kSlotValue ? in.v : in.A;
  return Extended(lhs) <= ThresholdValue(c.bound, in.P);
}

bool Passes(const Test& t, const TestInputs& in) {
  return Holds(t.either, in) || Holds(t.orElse, in);
}

}  // namespace armorchance::notation
