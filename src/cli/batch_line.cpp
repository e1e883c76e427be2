#include "cli/batch_line.h"

#include "cli/json_inputs.h"
#include "cli/text_escapes.h"
#include "services/start_values.h"

namespace armorchance::cli {

struct BatchLineReader::Parser {
  simdjson::ondemand::parser parser;
  std::string padded;  // the line, with the room after it that simdjson reads ahead into
};

BatchLineReader::BatchLineReader() : parser_(std::make_unique<Parser>()) {}
BatchLineReader::~BatchLineReader() = default;

bool IsBlankLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::variant<Target, BatchLineError> BatchLineReader::Read(std::string_view line) {
  namespace od = simdjson::ondemand;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::string& padded = parser_->padded;
  padded.reserve(line.size() + simdjson::SIMDJSON_PADDING);
  padded.assign(line);
  const std::string_view text(padded.data(), line.size());
  const auto invalid = [&](od::document* doc) {
    // Checked first, so that a message never has to quote broken text.
    if (const std::optional<std::size_t> bad = FindInvalidUtf8(text)) {
      return BatchLineError{"not valid UTF-8 (byte " + std::to_string(*bad + 1) + ")"};
    }
    const std::optional<std::size_t> at = doc ? StopOffset(*doc, text) : std::nullopt;
    return BatchLineError{at ? "not valid JSON (byte " + std::to_string(*at + 1) + ")"
                             : std::string("not valid JSON")};
  };

  od::document doc;
  if (parser_->parser.iterate(padded.data(), text.size(), padded.capacity()).get(doc)) {
    return invalid(nullptr);
  }
  od::json_type type;
  if (doc.type().get(type)) return invalid(&doc);
  if (type != od::json_type::object) {
    if (type == od::json_type::array) return BatchLineError{"not a JSON object but an array"};
    std::string_view token;
    if (doc.raw_json_token().get(token)) return invalid(&doc);
    while (!token.empty() && (token.back() == ' ' || token.back() == '\t')) token.remove_suffix(1);
    return BatchLineError{"not a JSON object but " + std::string(token)};
  }
  od::object object;
  if (doc.get_object().get(object)) return invalid(&doc);

  static const Target kStart = StartInputs();
  Target target = kStart;
  if (std::optional<InputError> error = ReadInputsObject(object, target, nullptr)) {
    if (error->message.empty()) return invalid(&doc);
    return BatchLineError{std::move(error->message)};
  }
  if (!AtEnd(doc)) return invalid(&doc);
  return target;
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
  std::variant<Target, BatchLineError> read = reader.Read(line);
  if (auto* error = std::get_if<BatchLineError>(&read)) {
    writer.BatchError(out, lineNumber, error->message);
    outcome.error = std::move(error->message);
    return outcome;
  }
  const Target& target = std::get<Target>(read);
  const std::string text = Calculate(state, target);
  outcome.notes = NotesOf(target);
  writer.BatchResult(out, CalculationView{target, state, text, &outcome.notes});
  return outcome;
}

}  // namespace armorchance::cli
