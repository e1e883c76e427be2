#pragma once
// One line of a batch: a JSON object of inputs in, exactly one output line
// out. The lines of a run share one CalcState, as the presses of
// "Calculate" in one window share its result box.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "app/calculate.h"
#include "cli/result_output.h"
#include "rules/calc_state.h"

namespace armorchance::cli {

// The inputs of one calculation, with the Deflection switch.
struct BatchInputs {
  CalculateInputs inputs;
  bool deflection = false;
};

// Why a line cannot be calculated, in one line of text.
struct BatchLineError {
  std::string message;
};

// Reads one input line, without its line ending (a trailing "\r" is allowed
// and dropped). Keys: "game", "shell" (names in any letter case, or any int
// item index), "deflection" (true or false), "penetration" (a string),
// "armor" (an object from row to string) and "kind" (from row to kind name
// or int item index). Keys left out take the window's start values.
std::variant<BatchInputs, BatchLineError> ReadBatchLine(std::string_view line);

// Calculates one line with `state` and appends exactly one output line,
// newline included. Returns the error message of a line that failed, which
// is then also what the output line says; empty for a line calculated.
std::string AppendBatchLine(CalcState& state, std::string_view line, std::uint64_t lineNumber,
                            OutputFormat format, std::string& out);

}  // namespace armorchance::cli
