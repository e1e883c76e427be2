// The summary for a chat: its lines from the core's own figures, and a name
// or link from outside kept to its one line.

#include "services/summary_wording.h"

#include <gtest/gtest.h>

#include <string>

#include "services/start_values.h"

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

}  // namespace
}  // namespace armorchance
