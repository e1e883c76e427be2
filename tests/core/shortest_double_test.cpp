// The shortest text of a double by printf and strtod, where the standard
// library has no std::to_chars for doubles (the page's), is std::to_chars's
// text to the character.
#include "text/shortest_double.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace armorchance {
namespace {

std::string ByPrintf(double x) {
  std::string out;
  AppendShortestByPrintf(out, x);
  return out;
}

TEST(ShortestDoubleTest, KnownTexts) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {8, "8"},
      {0.1, "0.1"},
      {27.083333333333325, "27.083333333333325"},
      {100.0 / 3, "33.333333333333336"},
      {1e-7, "1e-07"},
      {1.5e-7, "1.5e-07"},
      {0.0001, "1e-04"},
      {0.00015, "0.00015"},  // as long as 1.5e-04: fixed on a tie
      {0.00012, "0.00012"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {1e22, "1e+22"},
      {123456789012345680000.0, "123456789012345683968"},  // whole: exact
      {-2.5, "-2.5"},
      {std::numeric_limits<double>::infinity(), "inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(ByPrintf(c.x), c.text) << c.text;
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::string ByToChars(double x) {
  std::array<char, 64> buf;
  return std::string(buf.data(), std::to_chars(buf.data(), buf.data() + buf.size(), x).ptr);
}

TEST(ShortestDoubleTest, AgreesWithToChars) {
  std::mt19937_64 random(20261217);
  const auto expectSame = [](double x) {
    ASSERT_EQ(ByPrintf(x), ByToChars(x)) << std::hexfloat << x;
  };
  // Every power of two and its neighbours, where the rounding interval is
  // lopsided; then percents, 36ths and 72ths as the rules form them.
  for (int e = -1074; e <= 1023; ++e) {
    const double p = std::ldexp(1.0, e);
    for (double x : {p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL)}) expectSame(x);
  }
  for (int k = 0; k <= 3600; ++k) expectSame(k / 36.0);
  std::uniform_real_distribution<double> percent(0, 100);
  for (int i = 0; i < 50000; ++i) expectSame(percent(random));
  // Any finite bit pattern.
  for (int i = 0; i < 50000; ++i) {
    const std::uint64_t bits = random();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    if (std::isfinite(x)) expectSame(x);
  }
}
#endif

}  // namespace
}  // namespace armorchance
