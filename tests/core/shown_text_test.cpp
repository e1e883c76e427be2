#include "text/shown_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

namespace armorchance {
namespace {

// Hostile texts from outside and how each medium shows them.
struct ShownCase {
  std::string_view text;
  std::string_view terminal;
  std::string_view csv;
  std::string_view isolated;  // between U+2068 and U+2069
  std::string_view markup;
};

// clang-format off
constexpr ShownCase kShownCases[] = {
    {"Tiger", "Tiger", "Tiger", "Tiger", "Tiger"},
    {"", "\"\"", "", "", ""},
    // C1: U+009B is an 8-bit CSI, U+0085 a line break.
    {"Evil\xC2\x9B" "2J", "\"Evil\\u009b2J\"", "\"\"\"Evil\\u009b2J\"\"\"", "Evil[U+009B]2J",
     "Evil[U+009B]2J"},
    {"a\xC2\x85z", "\"a\\u0085z\"", "\"\"\"a\\u0085z\"\"\"", "a[U+0085]z", "a[U+0085]z"},
    {"8\x1B[2J", "\"8\\u001b[2J\"", "\"\"\"8\\u001b[2J\"\"\"", "8[U+001B][2J", "8[U+001B][2J"},
    {"x\x7Fy", "\"x\\u007fy\"", "\"\"\"x\\u007fy\"\"\"", "x[U+007F]y", "x[U+007F]y"},
    {std::string_view("a\0b", 3), "\"a\\u0000b\"", "\"\"\"a\\u0000b\"\"\"", "a[U+0000]b",
     "a[U+0000]b"},
    // Bidirectional controls: an override, an isolate, the marks.
    {"\xE2\x80\xAEknaT", "\"\\u202eknaT\"", "\"\"\"\\u202eknaT\"\"\"", "[U+202E]knaT",
     "[U+202E]knaT"},
    {"\xE2\x81\xA6x\xE2\x81\xA9", "\"\\u2066x\\u2069\"", "\"\"\"\\u2066x\\u2069\"\"\"",
     "[U+2066]x[U+2069]", "[U+2066]x[U+2069]"},
    {"\xD8\x9C\xE2\x80\x8E\xE2\x80\x8F", "\"\\u061c\\u200e\\u200f\"",
     "\"\"\"\\u061c\\u200e\\u200f\"\"\"", "[U+061C][U+200E][U+200F]", "[U+061C][U+200E][U+200F]"},
    // Formulas: a "'" makes each a text.
    {"=HYPERLINK(\"http://x\",\"y\")", "=HYPERLINK(\"http://x\",\"y\")",
     "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"", "=HYPERLINK(\"http://x\",\"y\")",
     "=HYPERLINK(&quot;http://x&quot;,&quot;y&quot;)"},
    {"+1", "+1", "'+1", "+1", "+1"},
    {"-1+2", "-1+2", "'-1+2", "-1+2", "-1+2"},
    {"@x", "@x", "'@x", "@x", "@x"},
    {"ap=@evil", "ap=@evil", "ap=@evil", "ap=@evil", "ap=@evil"},
    // A leading tab is escaped, so the cell begins with the quote.
    {"\t=1", "\"\\t=1\"", "\"\"\"\\t=1\"\"\"", "[U+0009]=1", "[U+0009]=1"},
    {"a,b", "a,b", "\"a,b\"", "a,b", "a,b"},
    // Letters of other scripts stay as they are; bytes that are not UTF-8 do not.
    {"\xC3\x84 \xD7\xA9", "\xC3\x84 \xD7\xA9", "\xC3\x84 \xD7\xA9", "\xC3\x84 \xD7\xA9",
     "\xC3\x84 \xD7\xA9"},
    {"a\x9B" "b", "\"a\xEF\xBF\xBD" "b\"", "\"\"\"a\xEF\xBF\xBD" "b\"\"\"", "a\xEF\xBF\xBD" "b",
     "a\xEF\xBF\xBD" "b"},
    {"<b>&'\xEF\xBF\xBF", "<b>&'\xEF\xBF\xBF", "<b>&'\xEF\xBF\xBF", "<b>&'\xEF\xBF\xBF",
     "&lt;b&gt;&amp;&#39;\xEF\xBF\xBD"},
};
// clang-format on

class ShownTextTest : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownTextTest, EachMediumShowsTheTextSafely) {
  const ShownCase& c = GetParam();
  EXPECT_EQ(TerminalText(c.text), c.terminal);
  std::string csv;
  AppendCsvText(csv, c.text);
  EXPECT_EQ(csv, c.csv);
  EXPECT_EQ(IsolatedText(c.text), "\xE2\x81\xA8" + std::string(c.isolated) + "\xE2\x81\xA9");
  std::string markup;
  AppendMarkupText(markup, c.text);
  EXPECT_EQ(markup, c.markup);
}

INSTANTIATE_TEST_SUITE_P(HostileTexts, ShownTextTest, testing::ValuesIn(kShownCases));

// A path keeps each byte that is not UTF-8, by its value.
TEST(TerminalPathTest, KeepsTheBytesOfAPath) {
  for (const auto& [path, shown] : {
           std::pair<std::string_view, std::string_view>{"vehicles/tiger.json",
                                                         "vehicles/tiger.json"},
           {"a b/\"q\".json", "a b/\"q\".json"},
           {"\xE2\x80\xAEnosj.exe", "\"\\u202enosj.exe\""},
           {"x\xFF\x9B\x1B.json", "\"x\\xff\\x9b\\u001b.json\""},
           {"\xC3\xA4\xC3", "\"\xC3\xA4\\xc3\""},
       }) {
    EXPECT_EQ(TerminalPath(path), shown);
  }
}

// Every code point from U+0000 to U+10FFFF: each hidden control is found
// where it starts, and nothing else is.
TEST(HiddenControlTest, FindsEachHiddenControlAndNothingElse) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string text;
    if (c < 0x80) {
      text.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      text = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
      text = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
              static_cast<char>(0x80 | (c & 0x3F))};
    } else {
      text = {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
              static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    }
    const bool hidden = IsHiddenControl(c);
    ASSERT_EQ(HiddenControlLength(text, 0), hidden ? text.size() : 0)
        << std::hex << static_cast<unsigned>(c);
    ASSERT_EQ(NeedsEscapes(text), hidden) << std::hex << static_cast<unsigned>(c);
  }
}

}  // namespace
}  // namespace armorchance
