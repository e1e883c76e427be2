// Calculate counts at 64 bits whatever precision the x87 unit was left at:
// a program on Windows x64 starts at 53 bits, and a library loaded into the
// window's process may set them again.
#include "rules/x87_precision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/calculate.h"
#include "services/start_values.h"

namespace armorchance {
namespace {

#if ARMORCHANCE_X87_CONTROL_WORD
// Results over penetrations and armors whose tests fall on the thresholds
// that a 53-bit product or quotient rounds the other way (53 against 0.53 P
// at P 100, and the like).
std::vector<double> Grid() {
  const char* const armors[] = {"53", "117", "63/7", "116r5", "9+3", "13/-3"};
  std::vector<double> results;
  CalcState state;
  for (int game = 0; game <= 1; ++game) {
    for (int shell = 0; shell <= 6; ++shell) {
      for (int deflection = 0; deflection <= 1; ++deflection) {
        for (int p = 0; p <= 240; ++p) {
          for (const char* armor : armors) {
            Target in = StartInputs();
            in.gameIndex = game;
            in.shellTypeIndex = shell;
            in.deflection = deflection != 0;
            in.penetrationText = std::to_string(p);
            in.armorText.fill(armor);
            Calculate(state, in);
            results.push_back(state.ChancePercent);
          }
        }
      }
    }
  }
  return results;
}

TEST(X87PrecisionTest, CalculateCountsAt64BitsFromA53BitStart) {
  const std::uint16_t start = X87ControlWord();
  const std::vector<double> at64 = Grid();
  // Precision field 10: 53 bits.
  const auto at53Word = static_cast<std::uint16_t>((start & ~0x0300) | 0x0200);
  SetX87ControlWord(at53Word);
  const std::vector<double> from53 = Grid();
  const std::uint16_t after = X87ControlWord();
  SetX87ControlWord(start);

  EXPECT_EQ(after, at53Word) << "the caller's control word is given back";
  ASSERT_EQ(from53.size(), at64.size());
  for (std::size_t i = 0; i < at64.size(); ++i) {
    ASSERT_EQ(from53[i], at64[i]) << "case " << i;
  }
}

#else
TEST(X87PrecisionTest, CalculateCountsAt64BitsFromA53BitStart) {
  GTEST_SKIP() << "no x87 control word in this build";
}
#endif

}  // namespace
}  // namespace armorchance
