// Whatever is typed or pasted, every calculation completes with a result
// from 0 to 100, and readable values keep their meaning.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "armor/parse_armor_entry.h"
#include "services/calculate.h"
#include "services/start_values.h"

namespace armorchance {
namespace {

struct Parsed {
  double first = -1, second = -1, marker = -1;
};

Parsed Parse(const std::string& text) {
  Parsed p;
  ParseArmorEntry(text, p.first, p.second, p.marker);
  return p;
}

TEST(HostileArmorTextTest, MegabyteTexts) {
  const std::size_t kMegabyte = 1 << 20;
  // One run a million digits long is out of range: it reads as 0.
  Parsed p = Parse(std::string(kMegabyte, '9'));
  EXPECT_EQ(p.first, 0);
  EXPECT_EQ(p.second, 0);
  // Only the first two runs count, however many follow.
  std::string pairs;
  while (pairs.size() < kMegabyte) pairs += "5/7+";
  p = Parse(pairs);
  EXPECT_EQ(p.first, 5);
  EXPECT_EQ(p.second, 7);
  EXPECT_EQ(p.marker, 4);
  // A megabyte of separators and then a number.
  p = Parse(std::string(kMegabyte, '\xFF') + "12");
  EXPECT_EQ(p.first, 12);
}

TEST(HostileArmorTextTest, NulAndInvalidUtf8Separate) {
  // A literal is split where an escape would otherwise take the digit after it.
  // clang-format off
  const std::string texts[] = {std::string("9\0" "3", 3), "9\xC0\xAF" "3", "9\xED\xA0\x80" "3",
                               "9\xF8\x88\x80\x80\x80" "3", "9\xE2\x80\xA8" "3"};
  // clang-format on
  for (const std::string& t : texts) {
    const Parsed p = Parse(t);
    EXPECT_EQ(p.first, 9);
    EXPECT_EQ(p.second, 3);
    EXPECT_EQ(p.marker, 0);
  }
  // A NUL does not end the text: what follows it still counts.
  // clang-format off
  EXPECT_EQ(Parse(std::string("\0" "+5", 3)).marker, 3);
  // clang-format on
}

TEST(HostileCalculateTest, MegabyteInEveryBoxCompletes) {
  CalcState state;
  Target in = StartInputs();
  for (std::string& t : in.armorText) t += std::string(1 << 20, '/');
  in.penetrationText += std::string(1 << 20, 'x');
  EXPECT_EQ(Calculate(state, in), "27.1%");
}

// The widest penetration against the thinnest armor: every test holds.
TEST(HostileCalculateTest, ExtremePenetrationAgainstExtremeArmor) {
  for (int game : {ItemIndex(Game::kSteelmarch), ItemIndex(Game::kTvk)}) {
    for (int shell = 0; shell <= 6; ++shell) {
      for (bool deflection : {false, true}) {
        CalcState state;
        Target in = StartInputs();
        in.deflection = deflection;
        in.armorText.fill("-2147483648");
        in.penetrationText = "2147483647";
        in.gameIndex = game;
        in.shellTypeIndex = shell;
        // Steelmarch's "APBC" step 0 has no test: under Deflection 30/36 is all.
        const bool capped = game == ItemIndex(Game::kSteelmarch) && shell == 2 && deflection;
        EXPECT_EQ(Calculate(state, in), capped ? "83.3%" : "100.0%")
            << game << " " << shell << " " << deflection;
        // And the reverse: nothing holds, nothing is certain.
        in.armorText.fill("2147483647");
        in.penetrationText = "-2147483648";
        EXPECT_EQ(Calculate(state, in), "0.0%") << game << " " << shell << " " << deflection;
      }
    }
  }
}

TEST(HostileCalculateTest, ExtremeBoltedOnArmorMergesExactly) {
  CalcState state;
  Target in = StartInputs();
  in.gameIndex = ItemIndex(Game::kTvk);
  in.armorText[0] = "2147483647+2147483647";
  in.armorText[1] = "-2147483648+2147483647";
  in.armorText[2] = "-2147483647+2147483647";
  Calculate(state, in);
  EXPECT_EQ(state.ArmorTable[1].Second, 4294967294.0);
  EXPECT_EQ(state.ArmorTable[2].Second, -1);
  // Base and add-on cancel: the row is counted with its first slot alone.
  EXPECT_EQ(state.ArmorTable[3].Second, 0);
  EXPECT_GE(state.ChancePercent, 0);
  EXPECT_LE(state.ChancePercent, 100);
}

TEST(HostileCalculateTest, ExtremeIndicesEverywhere) {
  for (int index : {INT_MIN, INT_MIN + 1, -2, INT_MAX - 1, INT_MAX}) {
    CalcState state;
    state.ChancePercent = 42;
    Target in = StartInputs();
    in.kindIndex.fill(index);
    in.shellTypeIndex = index;
    in.gameIndex = index;
    EXPECT_EQ(Calculate(state, in), "42.0%") << index;
  }
}

}  // namespace
}  // namespace armorchance
