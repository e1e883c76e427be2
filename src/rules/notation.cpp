#include "rules/notation.h"

namespace armorchance::notation {

Extended ThresholdValue(const Threshold& t, const Extended& P) {
  switch (t.form) {
    case Form::kTimes:
      return t.den == 1 ? Extended(t.num) * P : ExtendedRatio(t.num, t.den) * P;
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
