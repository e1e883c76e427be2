/*
 * Flattens a second-game block into ten thresholds with their weights for one penetration. A value
 * is then counted by summing the weight of every threshold it does not exceed.
 */
#include "rules/tvk/tvk_block.h"

namespace armorchance::tvk {

PreparedBlock Prepare(const Block& block, const Extended& P) {
  PreparedBlock prepared;
  std::size_t i = 0;
  for (const notation::Test& t : block.opening) {
    // Only the first comparison's bound is read, since every table block is checked to test the
    // slot value alone.
    prepared.bounds[i] = ThresholdValue(t.either.bound, P);
    prepared.adds[i++] = 1;
  }
  for (const LadderStep& s : block.ladder) {
    prepared.bounds[i] = ThresholdValue(s.test.either.bound, P);
    prepared.adds[i++] = s.adds;
  }
  return prepared;
}

int CountBlock(const PreparedBlock& block, double v) {
  const Extended value(v);
  int count = 0;
  for (std::size_t i = 0; i < block.bounds.size(); ++i) {
    if (value <= block.bounds[i]) count += block.adds[i];
  }
  return count;
}

}  // namespace armorchance::tvk
