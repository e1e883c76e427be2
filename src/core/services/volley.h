#pragma once
// A volley: several lines of shells at one target, each a shell type at its
// own penetration, a number of hits and a chance to hit, and the exact chance
// of each number of penetrations. Every front end takes these figures from
// here, so they agree to the bit.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "services/chance_result.h"
#include "services/target.h"

namespace armorchance {

// The most hits a volley holds in all, its lines together.
inline constexpr int kMaxVolleyHits = 1000;

// One line of a volley. The chance to hit is the player's own (the rules do
// not give it): 100 is every shot a hit.
struct VolleyLine {
  int shellTypeIndex = 0;  // an item index of the "Shell Type" group
  std::string penetrationText;
  int hits = 1;
  double toHitPercent = 100;
};

struct VolleyFigures {
  // Each line's result for the target, in the lines' order.
  std::vector<ChanceResult> lineResults;
  // By k from 0 to the number of shots: exactly k and at least k
  // penetrations, in the result's text format.
  std::vector<ChanceResult> exactly;
  std::vector<ChanceResult> atLeast;
  // The expected number of penetrations, and its text with two digits.
  double expected = 0;
  std::string expectedText;
};

// What is wrong with the lines, worded ("a volley has 1 to 1000 hits in all,
// not 1200"); none when they make a volley.
std::optional<std::string> VolleyFault(std::span<const VolleyLine> lines);

// The figures of lines without a fault, against the target's rows, kinds,
// game and Deflection (its shell type and penetration are the lines').
// In double, shot by shot in the lines' order: p = c / 100 with c the line's
// ChancePercent, times h / 100 for its chance to hit h, q = 1 - p; from
// d = [1], each shot makes d'[0] = d[0] * q, d'[k] = d[k] * q + d[k - 1] * p,
// d'[n] = d[n - 1] * p. Exactly k is d[k] * 100; at least k is
// (1 - (d[0] + ... + d[k - 1])) * 100, summed from d[0] upward, and 0 where
// that is below 0; the expected number is the sum of hits * p over the lines.
// A volley of one shot in all, a hit for certain, gives exactly 1 and at
// least 1 as the line's result itself, as the hits figures do.
VolleyFigures Volley(const Target& target, std::span<const VolleyLine> lines);

}  // namespace armorchance
