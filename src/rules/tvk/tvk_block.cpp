/*
 * Counts one armor value against a block: 1 for each passing opening test, plus each passing
 * ladder step's weight.
 */
#include "rules/tvk/tvk_block.h"

namespace armorchance::tvk {

int CountBlock(const Block& block, const TestInputs& in) {
  int count = 0;
  for (const Test& t : block.opening) {
    if (Passes(t, in)) count += 1;
  }
  for (const LadderStep& s : block.ladder) {
    if (Passes(s.test, in)) count += s.adds;
  }
  return count;
}

}  // namespace armorchance::tvk
