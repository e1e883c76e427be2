#include "text/shortest_double.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace armorchance {

namespace {

// The digits of "%.*e" of `x` at `precision` and its decimal exponent.
void Rounded(double x, int precision, std::string& digits, int& exponent) {
  // "d.ddde-XXX" at 17 significant digits, the most a double needs.
  std::array<char, 32> buf{};
  std::snprintf(buf.data(), buf.size(), "%.*e", precision, x);
  const std::string_view text(buf.data());
  const std::size_t e = text.find('e');
  digits.clear();
  for (char c : text.substr(0, e)) {
    if (c != '.') digits.push_back(c);
  }
  exponent = std::atoi(buf.data() + e + 1);
}

// Digits d.ddd times ten to `exponent` read back as the nearest double:
// std::from_chars where the library has it for doubles, since some C
// libraries' strtod (mingw's) do not round correctly.
double ReadBack(const std::string& digits, int exponent) {
  const std::string text =
      digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
#else
  return std::strtod(text.c_str(), nullptr);
#endif
}

// One unit of the last digit up or down, keeping the count of digits.
void Step(std::string& digits, int& exponent, bool up) {
  std::size_t i = digits.size();
  while (i-- > 0) {
    if (up ? digits[i] != '9' : digits[i] != '0') {
      digits[i] = static_cast<char>(digits[i] + (up ? 1 : -1));
      break;
    }
    digits[i] = up ? '0' : '9';
  }
  // 9.99 up is 10.0: 1.00 ten times more. 1.00 down is 0.999: 9.99 ten times less.
  if (up && digits.front() == '0') {
    digits.front() = '1';
    ++exponent;
  } else if (!up && digits.front() == '0') {
    digits.erase(0, 1);
    digits.push_back('9');
    --exponent;
  }
}

// The digits at `precision` that read back as x (x > 0), if any: the
// correctly rounded ones, else their neighbour on the other side of x.
bool ShortestAt(double x, int precision, std::string& digits, int& exponent) {
  Rounded(x, precision, digits, exponent);
  const double rounded = ReadBack(digits, exponent);
  if (rounded == x) return true;
  Step(digits, exponent, rounded < x);
  return ReadBack(digits, exponent) == x;
}

}  // namespace

void AppendShortestText(std::string& out, double x) {
  std::array<char, 64> buf;
  out.append(buf.data(), WriteShortestText(buf.data(), buf.data() + buf.size(), x));
}

char* WriteShortestText(char* at, char* end, double x) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  return std::to_chars(at, end, x).ptr;
#else
  std::string text;
  AppendShortestByPrintf(text, x);
  return std::copy_n(text.begin(), std::min(text.size(), static_cast<std::size_t>(end - at)), at);
#endif
}

void AppendShortestByPrintf(std::string& out, double x) {
  if (!std::isfinite(x)) {
    out += std::isnan(x) ? "nan" : x < 0 ? "-inf" : "inf";
    return;
  }
  // At each precision, printf's correctly rounded digits; where they do not
  // read back, the next digits on the other side of x may (beside a power of
  // two the doubles that read back reach further one way than the other).
  // Where some digits at a precision read back, so do digits at every
  // greater one (a zero appended), so the fewest are found by halving the
  // range of precisions: about four tries where counting up took up to 17.
  const bool negative = std::signbit(x);
  std::string digits;
  int exponent = 0;
  int low = 0;
  int high = 16;  // 17 significant digits always read back
  while (low < high) {
    const int mid = (low + high) / 2;
    if (ShortestAt(std::fabs(x), mid, digits, exponent)) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  ShortestAt(std::fabs(x), low, digits, exponent);
  const int n = static_cast<int>(digits.size());
  // Room for any int's digits, though a double's exponent has at most three.
  std::array<char, 16> exponentText{};
  std::snprintf(exponentText.data(), exponentText.size(), "e%c%02d", exponent < 0 ? '-' : '+',
                exponent < 0 ? -exponent : exponent);
  const std::string_view scientificExponent(exponentText.data());

  // Lengths without the sign: fixed is the digits with zeros to fill and a
  // point where there is a fraction; scientific is d.ddd and the exponent.
  const int fixedLength =
      exponent >= 0 ? (n > exponent + 1 ? n + 1 : exponent + 1) : 2 + (-exponent - 1) + n;
  const int scientificLength = n + (n > 1 ? 1 : 0) + static_cast<int>(scientificExponent.size());
  if (negative) out.push_back('-');
  if (scientificLength < fixedLength) {
    out.push_back(digits[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(digits, 1);
    }
    out.append(scientificExponent);
  } else if (exponent >= 0) {
    const auto whole = static_cast<std::size_t>(exponent + 1);
    if (digits.size() > whole) {
      out.append(digits, 0, whole);
      out.push_back('.');
      out.append(digits, whole);
    } else {
      // A whole number in fixed form is written with all its digits, exact
      // (36028797018963968, not 36028797018963970), as long as the padded.
      std::array<char, 320> exact{};
      std::snprintf(exact.data(), exact.size(), "%.0f", std::fabs(x));
      out.append(exact.data());
    }
  } else {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out.append(digits);
  }
}

}  // namespace armorchance
