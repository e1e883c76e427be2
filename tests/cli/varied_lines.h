#pragma once
// Batch lines of many kinds, each with the inputs that it stands for, so that
// what the command line does with a line can be held against Calculate.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/calculate.h"

namespace armorchance::testing_support {

struct VariedLine {
  std::string json;  // one batch line, without a line ending
  Target target;     // what the line asks Calculate for
};

// Every key of a batch line in use: names in mixed letter case and raw item
// indices (some selecting nothing), armor and penetration texts of every
// syntax, keys in any order or left out. The same seed gives the same lines.
std::vector<VariedLine> VariedLines(std::size_t count, std::uint64_t seed);

// Lines as a player's script writes them: every key given, names rather
// than indices, armor texts of one or two values with "r" or "+", none of
// which draws a reading note.
std::vector<VariedLine> FullLines(std::size_t count, std::uint64_t seed);

}  // namespace armorchance::testing_support
