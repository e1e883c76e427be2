#pragma once
// The second game counts an armor value with blocks: three opening tests that
// add 1 each, then a ladder of seven steps, 6 down to 0, each adding its
// weight when its test holds. Every block runs all seven steps; Deflection
// never changes which. The chance functions and the deflection tables count
// with the same blocks.

#include <array>

#include "rules/notation.h"

namespace armorchance::tvk {

using namespace armorchance::notation;

struct LadderStep {
  int step;
  Test test;
  int adds;
};

struct Block {
  std::array<Test, 3> opening;
  std::array<LadderStep, 7> ladder;
};

// The count of one armor value, 0 to 36: a whole number.
int CountBlock(const Block& block, const TestInputs& in);

// Every second-game ladder lists steps 6 down to 0 and weights them
// 3, 6, 6, 6, 6, 3, 3: the 36 of a certain value is 3 + 33.
consteval bool HasTheLadderWeights(const Block& block) {
  constexpr int kWeights[7] = {3, 6, 6, 6, 6, 3, 3};
  for (int i = 0; i < 7; ++i) {
    const LadderStep& s = block.ladder[static_cast<std::size_t>(i)];
    if (s.step != 6 - i || s.adds != kWeights[i]) return false;
  }
  return true;
}

}  // namespace armorchance::tvk
