/*
 * Turns batch input lines into results. BatchLineReader parses each line's JSON into a Target
 * through a VehicleReader kept in a private Parser, so its buffers last from line to line.
 * AppendBatchLine handles blank lines, reads the line in place, runs Calculate on the shared
 * CalcState and hands the result or the error to the ResultWriter. ReadInputLine feeds it from a
 * stream in 64 KiB chunks and caps the text it keeps.
 */
#include "cli/batch_line.h"

#include <array>

#include "cli/file_access.h"
#include "vehicles/vehicle_reader.h"

namespace armorchance::cli {

struct BatchLineReader::Parser {
  vehicles::VehicleReader reader;
  vehicles::VehicleRead line;
};

BatchLineReader::BatchLineReader() : parser_(std::make_unique<Parser>()) {}
BatchLineReader::~BatchLineReader() = default;

bool IsBlankLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::optional<BatchLineError> BatchLineReader::ReadInPlace(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::optional<vehicles::ReadFault> fault = parser_->reader.ReadLine(line, parser_->line);
  if (!fault) return std::nullopt;
  // A fault of the text as JSON says where it is; the rules' faults name
  // what they are about.
  if (fault->layer == vehicles::ReadFault::Layer::kJson) {
    // The offset counts from zero, so an offset of 0 is reported as byte 1.
    fault->message += " (byte " + std::to_string(fault->offset + 1) + ")";
  }
  return BatchLineError{std::move(fault->message)};
}

const Target& BatchLineReader::Line() const { return parser_->line.target; }

std::variant<Target, BatchLineError> BatchLineReader::Read(std::string_view line) {
  if (std::optional<BatchLineError> error = ReadInPlace(line)) return std::move(*error);
  return Line();
}

std::variant<Target, BatchLineError> ReadBatchLine(std::string_view line) {
  BatchLineReader reader;
  return reader.Read(line);
}

BatchLineOutcome AppendBatchLine(BatchLineReader& reader, CalcState& state, std::string_view line,
                                 std::uint64_t lineNumber, const ResultWriter& writer,
                                 std::string& out) {
  BatchLineOutcome outcome;
  if (IsBlankLine(line)) {
    out.push_back('\n');
    return outcome;
  }
  if (std::optional<BatchLineError> error = reader.ReadInPlace(line)) {
    writer.BatchError(out, lineNumber, error->message);
    outcome.error = std::move(error->message);
    return outcome;
  }
  const Target& target = reader.Line();
  const std::string text = Calculate(state, target);
  outcome.notes = NotesOf(target);
  writer.BatchResult(out, CalculationView{target, state, text, &outcome.notes});
  return outcome;
}

bool ReadInputLine(std::istream& in, InputLine& line, std::size_t most) {
  line.text.clear();
  line.tooLong = false;
  std::array<char, 1 << 16> chunk;
  bool read = false;
  while (true) {
    in.getline(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    // The return value depends on whether any byte was consumed, even a bare newline (gcount 1);
    // an empty read at the end of input gives false.
    read = read || got > 0;
    // A full chunk without its newline sets failbit but not eofbit; a
    // newline read is counted but not stored.
    const bool more = in.fail() && !in.eof() && got == chunk.size() - 1;
    // A newline stops getline without failing. End of input without a failure means the text ran
    // to the end with no newline, so no byte is dropped.
    const bool newline = !in.fail() && !in.eof();
    const std::size_t bytes = newline ? got - 1 : got;
    if (line.text.size() + bytes > most) line.tooLong = true;
    // Once the line is over the limit, its text is dropped but later chunks are still read, so the
    // stream ends up past that line's newline.
    if (line.tooLong) {
      line.text.clear();
    } else {
      line.text.append(chunk.data(), bytes);
    }
    if (!more) break;
    // Clearing the failbit lets the next getline go on with the same line.
    in.clear();
  }
  return read;
}

BatchLineOutcome AppendBatchLine(BatchLineReader& reader, CalcState& state, const InputLine& line,
                                 std::uint64_t lineNumber, const ResultWriter& writer,
                                 std::string& out) {
  if (!line.tooLong) return AppendBatchLine(reader, state, line.text, lineNumber, writer, out);
  BatchLineOutcome outcome;
  // kMaxInputBytes >> 20 gives whole mebibytes, rounded down.
  outcome.error = "the line holds more than " + std::to_string(kMaxInputBytes >> 20) + " MB (" +
                  std::to_string(kMaxInputBytes) +
                  " bytes), the most a batch line may hold; it was read past";
  writer.BatchError(out, lineNumber, outcome.error);
  return outcome;
}

}  // namespace armorchance::cli
