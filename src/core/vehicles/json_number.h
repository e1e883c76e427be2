#pragma once
// How a JSON number is written, which decides how the rules read it: an
// integer is read by its digits, a fraction or an exponent by no one text.

#include <string_view>

namespace armorchance::vehicles {

enum class NumberForm { kInteger, kFractionOrExponent, kInvalid };

// The form of a whole token; kInvalid for anything JSON's number grammar
// does not allow ("01", "1.", "-", "+1", "1e").
constexpr NumberForm FormOf(std::string_view t) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i - start;
  };
  if (i < t.size() && t[i] == '-') ++i;
  const std::size_t intStart = i;
  const std::size_t intDigits = digits();
  if (intDigits == 0 || (intDigits > 1 && t[intStart] == '0')) return NumberForm::kInvalid;
  if (i == t.size()) return NumberForm::kInteger;
  if (t[i] == '.') {
    ++i;
    if (digits() == 0) return NumberForm::kInvalid;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (digits() == 0) return NumberForm::kInvalid;
  }
  return i == t.size() ? NumberForm::kFractionOrExponent : NumberForm::kInvalid;
}

// The characters a number token is made of.
constexpr bool IsNumberTokenChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

}  // namespace armorchance::vehicles
