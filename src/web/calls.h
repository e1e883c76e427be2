#pragma once
// The page's calls, answered: a session holds one page's calculator and its
// two message areas, and a call reads the message in the input area and
// leaves its answer in the output area (messages.h describes both).

#include <vector>

#include "rules/calc_state.h"
#include "wire.h"

namespace armorchance::web {

struct Session {
  CalcState state;
  std::vector<unsigned char> input;
  WireWriter output;
};

// Runs call `number` (its place in kCalls) on the session's input: the
// answer's size in bytes, or -1 where the input does not read as the call's
// message, holds more than it, or the call refuses it.
int RunCall(Session& s, int number);

}  // namespace armorchance::web
