#include "services/format_chance_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

namespace armorchance {
namespace {

struct TextCase {
  double value;
  const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << std::setprecision(17) << c.value << " as " << c.text;
}

class FormatChanceTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(FormatChanceTextTest, OneDigitHalfUp) {
  EXPECT_EQ(FormatChanceText(GetParam().value), GetParam().text)
      << std::hexfloat << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, FormatChanceTextTest,
    testing::Values(TextCase{0, "0.0%"}, TextCase{100, "100.0%"}, TextCase{6.25, "6.3%"},
                    TextCase{31.25, "31.3%"}, TextCase{0.25, "0.3%"}, TextCase{0.125, "0.1%"},
                    TextCase{0.04, "0.0%"}, TextCase{0.05, "0.1%"},
                    TextCase{45.833333333333336, "45.8%"}, TextCase{9.96, "10.0%"},
                    TextCase{99.96, "100.0%"}, TextCase{0.15, "0.1%"}, TextCase{1.15, "1.1%"},
                    TextCase{0.049999999999999996, "0.1%"}, TextCase{27.083333333333325, "27.1%"},
                    TextCase{12.34, "12.3%"}, TextCase{30.208333333333325, "30.2%"},
                    TextCase{13.194444444444445, "13.2%"}));

// The first rounding keeps fewer places as the magnitude grows: a value a
// hair below x.x5 rounds up only where those places reach the hair.
INSTANTIATE_TEST_SUITE_P(
    MagnitudeBands, FormatChanceTextTest,
    testing::Values(
        // Just below 16 the 17th place catches the hair: 15.05 is ...04999... .
        TextCase{15.05, "15.1%"}, TextCase{std::nextafter(15.05, 0.0), "15.0%"},
        TextCase{std::nextafter(0.25, 0.0), "0.2%"}, TextCase{0.35, "0.3%"},
        TextCase{std::nextafter(0.45, 0.0), "0.4%"},
        TextCase{std::nextafter(100.05, 0.0), "100.0%"}, TextCase{100.05, "100.0%"},
        TextCase{1000.25, "1000.3%"}, TextCase{-0.04, "0.0%"}, TextCase{-0.0, "0.0%"},
        TextCase{-12.34, "-12.3%"}, TextCase{-0.05, "-0.1%"}, TextCase{5e-324, "0.0%"},
        TextCase{1e20, "100000000000000000000.0%"}));

TEST(FormatChanceTextLocaleTest, PointWhateverTheLocale) {
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) == nullptr) continue;
    EXPECT_EQ(FormatChanceText(27.083333333333325), "27.1%") << name;
  }
  std::setlocale(LC_ALL, "C");
}

// Under a German numeric locale printf and iostreams write a comma; the
// result text keeps its point.
class FormatChanceTextGermanLocaleTest : public testing::Test {
 protected:
  void SetUp() override {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
      GTEST_SKIP() << "locale de_DE.UTF-8 is not installed; "
                      "ARMORCHANCE_SETUP=test source scripts/setup.sh generates it";
    }
    // musl, as in the WebAssembly build, takes any locale name but keeps the
    // point: there is no comma to guard against.
    if (std::string_view(std::localeconv()->decimal_point) != ",") {
      std::setlocale(LC_ALL, "C");
      GTEST_SKIP() << "this C library's de_DE.UTF-8 writes no decimal comma";
    }
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(FormatChanceTextGermanLocaleTest, PointNotComma) {
  // The integer path and the big-number path, on both sides of zero.
  for (const TextCase& c :
       {TextCase{27.083333333333325, "27.1%"}, TextCase{0.049999999999999996, "0.1%"},
        TextCase{-12.34, "-12.3%"}, TextCase{0.001, "0.0%"},
        TextCase{1e20, "100000000000000000000.0%"}, TextCase{1234567.75, "1234567.8%"}}) {
    EXPECT_EQ(FormatChanceText(c.value), c.text) << std::hexfloat << c.value;
  }
}

TEST(FormatChanceTextOddValuesTest, NeverFails) {
  EXPECT_EQ(FormatChanceText(std::numeric_limits<double>::quiet_NaN()), "NAN%");
  EXPECT_EQ(FormatChanceText(std::numeric_limits<double>::infinity()), "INF%");
  EXPECT_EQ(FormatChanceText(-std::numeric_limits<double>::infinity()), "-INF%");
  const std::string huge = FormatChanceText(std::numeric_limits<double>::max());
  EXPECT_EQ(huge.size(), 309u + 3u);
  EXPECT_EQ(huge.substr(huge.size() - 3), ".0%");
}

}  // namespace
}  // namespace armorchance
