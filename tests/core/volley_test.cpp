// The volley's figures on hand-worked rows: one line against its hits
// figures, two lines whose chances are exact in binary, the chance to hit at
// its ends, the bounds and the expected number's text.

#include "services/volley.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/format_chance_text.h"
#include "services/hits.h"
#include "services/start_values.h"

namespace armorchance {
namespace {

// Rows of armor 0 and 10 before rows of 99, no cupola: AP at 40 goes through
// the first four rows and no other (50%), at 2 through the first two (25%).
Target HalfAndQuarter() {
  Target target = StartInputs();
  target.armorText = {"0", "0", "10", "10", "99", "99", "99", "99", "0"};
  return target;
}

std::vector<std::string> Texts(const std::vector<ChanceResult>& results) {
  std::vector<std::string> texts;
  for (const ChanceResult& result : results) texts.push_back(result.text);
  return texts;
}

std::vector<double> Percents(const std::vector<ChanceResult>& results) {
  std::vector<double> percents;
  for (const ChanceResult& result : results) percents.push_back(result.percent);
  return percents;
}

// One line without a chance to hit below 100 is the hits question: at
// least 1 is HitsChance to the bit, and a single shot is the result itself.
TEST(VolleyTest, OneLineGivesItsHitsFigures) {
  Target deflection = StartInputs();
  deflection.deflection = true;
  Target tvk = StartInputs();
  tvk.gameIndex = 1;
  for (const Target& target : {StartInputs(), deflection, tvk, HalfAndQuarter()}) {
    for (int shell = 0; shell < kShellTypeCount; ++shell) {
      Target shot = target;
      shot.shellTypeIndex = shell;
      const ChanceResult result = CalculateOnFreshState(shot);
      for (int hits : {1, 2, 3, 17}) {
        const VolleyLine line{shell, target.penetrationText, hits};
        const VolleyFigures figures = Volley(target, {&line, 1});
        const ChanceResult want = HitsChance(result, hits);
        ASSERT_EQ(figures.atLeast.size(), static_cast<std::size_t>(hits + 1));
        EXPECT_EQ(figures.atLeast[1].text, want.text) << shell << " x" << hits;
        EXPECT_EQ(figures.atLeast[1].percent, want.percent) << shell << " x" << hits;
        EXPECT_EQ(figures.atLeast[0].text, "100.0%");
        if (hits == 1) {
          EXPECT_EQ(figures.exactly[1].text, result.text);
          EXPECT_EQ(figures.exactly[1].percent, result.percent);
        }
      }
    }
  }
}

// At the start values, AP at 8 is 27.083...%: three hits give at least one
// of 61.2% as --hits 3 does, and all three p^3.
TEST(VolleyTest, ThreeHitsAtTheStartValues) {
  const VolleyLine line{0, "8", 3};
  const VolleyFigures figures = Volley(StartInputs(), {&line, 1});
  EXPECT_EQ(Texts(figures.atLeast), (std::vector<std::string>{"100.0%", "61.2%", "18.0%", "2.0%"}));
  const double p = figures.lineResults[0].percent / 100;
  EXPECT_EQ(figures.exactly[3].percent, p * p * p * 100);
  EXPECT_EQ(figures.expectedText, "0.81");  // 3 * 0.2708...
}

// 50% and 25%, whether from the rules or from a chance to hit on a sure
// penetration: every product and sum is exact in binary.
TEST(VolleyTest, TwoLinesOfHalfAndQuarter) {
  Target sure = StartInputs();
  sure.armorText = {"0", "0", "0", "0", "0", "0", "0", "0", "0"};
  const std::vector<VolleyLine> byRules = {{0, "40"}, {0, "2"}};
  const std::vector<VolleyLine> byToHit = {{0, "8", 1, 50}, {0, "8", 1, 25}};
  for (const auto& [target, lines] :
       {std::pair{HalfAndQuarter(), byRules}, std::pair{sure, byToHit}}) {
    const VolleyFigures figures = Volley(target, lines);
    EXPECT_EQ(Percents(figures.exactly), (std::vector<double>{37.5, 50, 12.5}));
    EXPECT_EQ(Texts(figures.exactly), (std::vector<std::string>{"37.5%", "50.0%", "12.5%"}));
    EXPECT_EQ(Percents(figures.atLeast), (std::vector<double>{100, 62.5, 12.5}));
    EXPECT_EQ(figures.expected, 0.75);
    EXPECT_EQ(figures.expectedText, "0.75");
  }
}

// A chance to hit of 0 lets nothing through; one of 100 is the same as none.
TEST(VolleyTest, ChanceToHitAtItsEnds) {
  const std::vector<VolleyLine> none = {{0, "8", 2, 0}, {6, "12", 1, 0}};
  const VolleyFigures missed = Volley(StartInputs(), none);
  EXPECT_EQ(Percents(missed.exactly), (std::vector<double>{100, 0, 0, 0}));
  EXPECT_EQ(Percents(missed.atLeast), (std::vector<double>{100, 0, 0, 0}));
  EXPECT_EQ(missed.expectedText, "0.00");

  const std::vector<VolleyLine> certain = {{0, "8", 2, 100}, {6, "12", 1, 100}};
  const std::vector<VolleyLine> plain = {{0, "8", 2}, {6, "12", 1}};
  const VolleyFigures a = Volley(StartInputs(), certain);
  const VolleyFigures b = Volley(StartInputs(), plain);
  EXPECT_EQ(Percents(a.exactly), Percents(b.exactly));
  EXPECT_EQ(Percents(a.atLeast), Percents(b.atLeast));
  EXPECT_EQ(a.expected, b.expected);

  // A single shot that may miss is no longer the result itself.
  const VolleyLine half{0, "40", 1, 50};
  const VolleyFigures halved = Volley(HalfAndQuarter(), {&half, 1});
  EXPECT_EQ(Percents(halved.exactly), (std::vector<double>{75, 25}));
}

// Many shots: at least k never rises with k, stays within 0 to 100, and is
// the tail of exactly k to within rounding.
TEST(VolleyTest, AtLeastIsTheTailOfExactly) {
  const std::vector<VolleyLine> lines = {{0, "8", 400, 90}, {6, "12", 300}, {3, "11", 300, 33.3}};
  const VolleyFigures figures = Volley(StartInputs(), lines);
  ASSERT_EQ(figures.atLeast.size(), 1001u);
  double tail = 0;
  for (std::size_t k = figures.exactly.size(); k-- > 0;) {
    tail += figures.exactly[k].percent;
    EXPECT_NEAR(figures.atLeast[k].percent, tail, 1e-9) << k;
    EXPECT_GE(figures.atLeast[k].percent, 0);
    if (k > 0) {
      EXPECT_LE(figures.atLeast[k].percent, figures.atLeast[k - 1].percent) << k;
    }
  }
}

TEST(VolleyTest, Bounds) {
  struct Case {
    std::vector<VolleyLine> lines;
    std::string fault;  // empty for none
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {{}, "a volley has 1 to 1000 hits in all, not none"},
      {{{0, "8", 1000}}, ""},
      {{{0, "8", 600}, {6, "12", 401}}, "a volley has 1 to 1000 hits in all, not 1001 or more"},
      {{{0, "8", 2147483647}, {0, "8", 2147483647}},
       "a volley has 1 to 1000 hits in all, not 2147483647 or more"},
      {{{0, "8", 0}}, "each line of a volley has at least 1 hit, not 0"},
      {{{0, "8", -3}}, "each line of a volley has at least 1 hit, not -3"},
      {{{7, "8"}}, "a volley's shell type is an item index from 0 to 6, not 7"},
      {{{-1, "8"}}, "a volley's shell type is an item index from 0 to 6, not -1"},
      {{{0, "8", 1, 0}, {0, "8", 1, 100}}, ""},
      {{{0, "8", 1, -0.5}}, "a chance to hit is from 0 to 100 percent"},
      {{{0, "8", 1, 100.5}}, "a chance to hit is from 0 to 100 percent"},
      {{{0, "8", 1, nan}}, "a chance to hit is from 0 to 100 percent"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VolleyFault(c.lines).value_or(""), c.fault) << c.fault;
  }
}

// Two digits, half up from the exact value of the double: 2.675 is stored
// just below its decimal and goes down, 0.125 is exact and goes up.
TEST(VolleyTest, ExpectedNumberText) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {{0, "0.00"},       {0.75, "0.75"},   {0.125, "0.13"},  {2.675, "2.67"},
                        {0.005, "0.01"},   {0.015, "0.01"},  {9.995, "9.99"},  {999.999, "1000.00"},
                        {1000, "1000.00"}, {1e-300, "0.00"}, {-0.001, "0.00"}, {-1.5, "-1.50"}};
  for (const Case& c : cases) EXPECT_EQ(FormatFixedHalfUp(c.x, 2), c.text) << c.x;
}

}  // namespace
}  // namespace armorchance
