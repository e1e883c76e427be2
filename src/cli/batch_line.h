#pragma once
// One line of a batch: a JSON object of inputs in, exactly one output line
// out. The lines of a run share one CalcState, as the presses of
// "Calculate" in one window share its result box.

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "cli/result_output.h"
#include "rules/calc_state.h"
#include "services/calculate.h"

namespace armorchance::cli {

// Why a line cannot be calculated, in one line of text.
struct BatchLineError {
  std::string message;
};

// Reads batch lines one after another, keeping its parser's buffers from
// line to line.
class BatchLineReader {
 public:
  BatchLineReader();
  ~BatchLineReader();
  BatchLineReader(const BatchLineReader&) = delete;
  BatchLineReader& operator=(const BatchLineReader&) = delete;

  // Reads one input line, without its line ending (a trailing "\r" is
  // allowed and dropped). Keys: "game", "shell" (names in any letter case,
  // or any int item index), "deflection" (true or false), "penetration" (a
  // string or a JSON integer), "armor" (an object from row to string or
  // integer) and "kind" (from row to kind name or int item index). Keys left
  // out take the window's start values; a key given twice is an error.
  std::variant<Target, BatchLineError> Read(std::string_view line);
  // The same into the reader's own Target (Line()), which holds until the
  // next line: the batch's path, which copies no text.
  std::optional<BatchLineError> ReadInPlace(std::string_view line);
  const Target& Line() const;

 private:
  struct Parser;
  std::unique_ptr<Parser> parser_;
};

// A line holding nothing but blanks, tabs and a trailing "\r".
bool IsBlankLine(std::string_view line);

// The same as a fresh reader's Read.
std::variant<Target, BatchLineError> ReadBatchLine(std::string_view line);

// What one line gave: the error message of a line that failed (then also
// what its output line says), empty for a line calculated or blank.
struct BatchLineOutcome {
  std::string error;
  std::vector<EntryNote> notes;
};

// Calculates one line with `state` and appends exactly one output line,
// newline included; a blank line gives an empty one.
BatchLineOutcome AppendBatchLine(BatchLineReader& reader, CalcState& state, std::string_view line,
                                 std::uint64_t lineNumber, const ResultWriter& writer,
                                 std::string& out);

// A line of a batch's input as read: its text without the newline, or
// nothing of it when it held more than the most a batch line may hold
// (kMaxInputBytes).
struct InputLine {
  std::string text;
  bool tooLong = false;
};

// Reads the next line of `in`, holding at most `most` bytes of it: the rest
// of a longer line is read past. False at the end of the input.
bool ReadInputLine(std::istream& in, InputLine& line, std::size_t most);

// As above; a line too long gives an error line that says so.
BatchLineOutcome AppendBatchLine(BatchLineReader& reader, CalcState& state, const InputLine& line,
                                 std::uint64_t lineNumber, const ResultWriter& writer,
                                 std::string& out);

}  // namespace armorchance::cli
