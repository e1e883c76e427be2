// The summary for a chat: its lines from the core's own figures, a volley's
// line when one is given, and a name or link from outside kept to its one
// line.

#include "services/summary_wording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/start_values.h"
#include "services/volley_wording.h"

namespace armorchance {
namespace {

TEST(SummaryWordingTest, StartValuesWithNameAndLink) {
  EXPECT_EQ(SummaryText(StartInputs(), "Tiger", "https://example.org/#s=1"),
            "Tiger\n"
            "Steelmarch, AP, penetration 8: 27.1%\n"
            "Hits needed: 3 for 50%, 8 for 90%, 15 for 99%\n"
            "Best shell type: APBC (35.4%)\n"
            "https://example.org/#s=1\n");
}

TEST(SummaryWordingTest, DeflectionColumnTiesAndNoCount) {
  Target t = StartInputs();
  t.penetrationText = "3";
  t.armorText[1] = "7";
  t.deflection = true;
  const std::string text = SummaryText(t, "", "");
  EXPECT_EQ(text.find("Tiger"), std::string::npos);
  EXPECT_NE(text.find(", with deflection: "), std::string::npos) << text;
  EXPECT_NE(text.find("over 1000 for 99%"), std::string::npos) << text;

  t = StartInputs();
  t.penetrationText = "40";  // every shell type certain
  EXPECT_NE(SummaryText(t, "", "").find("Best shell types: AP, APHE, APBC"), std::string::npos);
}

TEST(SummaryWordingTest, OutsideTextKeepsToItsLine) {
  const std::string text = SummaryText(StartInputs(), "Ti\nger", "a\rb");
  EXPECT_EQ(text.substr(0, 10), "\"Ti\\nger\"\n");
  EXPECT_NE(text.find("\"a\\rb\"\n"), std::string::npos) << text;
}

// The page's summary isolates the name, and shows a bidirectional control
// by its code point, so that "\u202eknaT" never reads "Tank".
TEST(SummaryWordingTest, ThePagesNameIsIsolated) {
  const std::string text = SummaryText(StartInputs(), "\xE2\x80\xAEknaT", "", IsolatedText);
  EXPECT_EQ(text.substr(0, text.find('\n')), "\xE2\x81\xA8[U+202E]knaT\xE2\x81\xA9");
}

// Rows of armor 0 and 10 before rows of 99, no cupola: AP at 40 goes through
// the first four rows and no other (50%), at 2 through the first two (25%).
Target HalfAndQuarter() {
  Target target = StartInputs();
  target.armorText = {"0", "0", "10", "10", "99", "99", "99", "99", "0"};
  return target;
}

struct VolleyWordingCase {
  std::vector<VolleyLine> lines;
  std::string text;
};

// Hits named when more than 1, the chance to hit when below 100, the
// penetration as the rules read it; none for lines that make no volley.
TEST(SummaryWordingTest, VolleyInOneLine) {
  const std::vector<VolleyWordingCase> cases = {
      {{{0, "40"}, {0, "2"}}, "Volley of AP 40, AP 2: 62.5% that at least one gets through"},
      {{{0, "40+3", 2, 50}},
       "Volley of AP 40 x2 (50% to hit): 43.8% that at least one gets through"},
      {{{0, "2", 1, 100}, {0, "40", 1, 12.5}},
       "Volley of AP 2, AP 40 (12.5% to hit): 29.7% that at least one gets through"},
      {{}, ""},
      {{{0, "40", 0}}, ""},
      {{{0, "40", 600}, {0, "2", 401}}, ""},
      {{{0, "40", 1, 100.5}}, ""},
  };
  for (const VolleyWordingCase& c : cases) {
    EXPECT_EQ(VolleyLineText(HalfAndQuarter(), c.lines), c.text) << c.text;
  }
}

TEST(SummaryWordingTest, VolleyBeforeTheLink) {
  const std::vector<VolleyLine> lines = {{0, "40"}, {0, "2"}};
  const std::string text =
      SummaryText(HalfAndQuarter(), "", "https://example.org/#1", TerminalText, lines);
  EXPECT_NE(text.find(")\nVolley of AP 40, AP 2: 62.5% that at least one gets through\n"
                      "https://example.org/#1\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(SummaryText(HalfAndQuarter(), "", "", TerminalText, {}),
            SummaryText(HalfAndQuarter(), "", ""));
}

}  // namespace
}  // namespace armorchance
