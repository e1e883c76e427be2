#pragma once
// The second game counts an armor value with blocks: three opening tests that
// add 1 each, then a ladder of seven steps, 6 down to 0, each adding its
// weight when its test holds. Every block runs all seven steps; Deflection
// never changes which. The chance functions and the deflection tables count
// with the same blocks.

#include <array>

#include "rules/notation.h"

namespace armorchance::tvk {

struct LadderStep {
  int step;
  notation::Test test;
  int adds;
};

struct Block {
  std::array<notation::Test, 3> opening;
  std::array<LadderStep, 7> ladder;
};

// A block with its thresholds worked out for one penetration: every test of
// the second game compares the slot's value alone (TestsTheSlotValueOnly),
// so a block is ten thresholds, the opening tests and then steps 6 to 0,
// and what each adds.
struct PreparedBlock {
  std::array<Extended, 10> bounds;
  std::array<int, 10> adds;
};

PreparedBlock Prepare(const Block& block, const Extended& P);

// The count of one armor value, 0 to 36: a whole number.
int CountBlock(const PreparedBlock& block, double v);

consteval bool TestsTheSlotValueOnly(const Block& block) {
  const auto simple = [](const notation::Test& t) {
    using notation::Form;
    return t.either.bound.form != Form::kNone && t.either.lhs == notation::Operand::kSlotValue &&
           t.orElse.bound.form == Form::kNone;
  };
  for (const notation::Test& t : block.opening) {
    if (!simple(t)) return false;
  }
  for (const LadderStep& s : block.ladder) {
    if (!simple(s.test)) return false;
  }
  return true;
}

// Every second-game ladder lists steps 6 down to 0 and weights them
// 3, 6, 6, 6, 6, 3, 3, so that a value passing every test, the three opening
// tests included, counts 3 + 33 = 36.
consteval bool HasTheLadderWeights(const Block& block) {
  constexpr int kWeights[7] = {3, 6, 6, 6, 6, 3, 3};
  for (int i = 0; i < 7; ++i) {
    const LadderStep& s = block.ladder[static_cast<std::size_t>(i)];
    if (s.step != 6 - i || s.adds != kWeights[i]) return false;
  }
  return true;
}

// What the checks beside the tables hold every block to.
consteval bool IsSecondGameBlock(const Block& block) {
  return HasTheLadderWeights(block) && TestsTheSlotValueOnly(block);
}

}  // namespace armorchance::tvk
