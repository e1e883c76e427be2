#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "text/json_string.h"
#include "text/plain_text.h"
#include "text/utf8.h"

namespace armorchance::cli {
namespace {

struct Utf8Case {
  std::string text;
  std::optional<std::size_t> firstBad;
};

// Names a case by its bytes, each in hex.
void PrintTo(const Utf8Case& c, std::ostream* os) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  *os << '"';
  for (char ch : c.text) {
    const auto b = static_cast<unsigned char>(ch);
    *os << kHex[b >> 4] << kHex[b & 0xF];
  }
  *os << '"';
}

class Utf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, FindsTheFirstBadByte) {
  EXPECT_EQ(FindInvalidUtf8(GetParam().text), GetParam().firstBad);
}

INSTANTIATE_TEST_SUITE_P(WellFormedOrNot, Utf8Test,
                         testing::Values(Utf8Case{"", std::nullopt}, Utf8Case{"5/5r", std::nullopt},
                                         Utf8Case{"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                                                  std::nullopt},
                                         Utf8Case{"\xF4\x8F\xBF\xBF", std::nullopt},  // U+10FFFF
                                         Utf8Case{"a\xFF", 1},             // never a UTF-8 byte
                                         Utf8Case{"\xC0\xAF", 0},          // overlong "/"
                                         Utf8Case{"\xE0\x9F\xBF", 0},      // overlong
                                         Utf8Case{"\xED\xA0\x80", 0},      // a surrogate
                                         Utf8Case{"\xF4\x90\x80\x80", 0},  // above U+10FFFF
                                         Utf8Case{"ab\xE2\x82", 2},        // cut short
                                         Utf8Case{"\x80", 0}));            // a lone continuation

// A C1 control (U+009B, an 8-bit CSI) and a bidirectional override are
// escaped as the C0 controls are.
TEST(AppendJsonStringTest, EscapesWhatWouldBreakTheLine) {
  std::string out;
  AppendJsonString(out, std::string("a\"\\\n\t\x01\x7F\xC3\xA9\xFF\xC2\x9B\xE2\x80\xAE", 15));
  EXPECT_EQ(out, "\"a\\\"\\\\\\n\\t\\u0001\\u007f\xC3\xA9\xEF\xBF\xBD\\u009b\\u202e\"");
}

TEST(AppendShortestDoubleTest, ReadsBackAsTheSameDouble) {
  for (double x : {0.0, 1.0, 8.0, 100.0, 2147483647.0, -2147483648.0, 27.083333333333325,
                   0.08333333333333333, 0.1, 1.0 / 3, 1e-300, 1e300, 9007199254740993.0,
                   std::numeric_limits<double>::denorm_min()}) {
    std::string out;
    AppendShortestDouble(out, x);
    double back = 0;
    std::from_chars(out.data(), out.data() + out.size(), back);
    EXPECT_EQ(back, x) << out;
    // Whole numbers as whole numbers, as a reader of the JSON expects.
    if (std::fabs(x) < 1e15 && x == std::trunc(x)) {
      EXPECT_EQ(out.find_first_of(".e"), std::string::npos) << out;
    }
  }
}

TEST(AppendShortestDoubleTest, WritesWholeNumbersAsIntegers) {
  for (const auto& [x, text] : {std::pair{0.0, "0"}, std::pair{-0.0, "-0"}, std::pair{-5.0, "-5"},
                                std::pair{9007199254740991.0, "9007199254740991"},
                                std::pair{0.5, "0.5"}, std::pair{1e300, "1e+300"}}) {
    std::string out = "|";
    AppendShortestDouble(out, x);
    EXPECT_EQ(out, std::string("|") + text);
  }
}

// The 72ths take their text from a table: each, and the doubles either side
// of it, must read as std::to_chars writes them.
TEST(AppendShortestDoubleTest, WritesCountsOf72thsAsToCharsDoes) {
  for (int k = 0; k <= 72; ++k) {
    const double x = static_cast<double>(k) / 72;
    for (double y : {std::nextafter(x, 0.0), x, std::nextafter(x, 1.0)}) {
      if (y == std::trunc(y)) continue;
      std::array<char, 64> buf;
      const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), y).ptr;
      std::string out = "|";
      AppendShortestDouble(out, y);
      EXPECT_EQ(out, "|" + std::string(buf.data(), end)) << k;
    }
  }
}

TEST(AppendCsvFieldTest, QuotesOnlyWhereNeeded) {
  std::string out;
  AppendCsvField(out, "27.1%");
  out += '|';
  AppendCsvField(out, "a,b");
  out += '|';
  AppendCsvField(out, "say \"x\"");
  out += '|';
  AppendCsvField(out, "two\nlines");
  EXPECT_EQ(out, "27.1%|\"a,b\"|\"say \"\"x\"\"\"|\"two\nlines\"");
}

}  // namespace
}  // namespace armorchance::cli
