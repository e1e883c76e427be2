#include "cli/batch_line.h"

#include <climits>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/start_values.h"
#include "cli/names.h"
#include "cli/text_escapes.h"

namespace armorchance::cli {
namespace {

using nlohmann::json;

// A value as a message shows it: numbers, literals and strings as written,
// containers by their kind.
std::string Describe(const json& value) {
  if (value.is_object()) return "an object";
  if (value.is_array()) return "an array";
  return value.dump();
}

std::string IndexRange() {
  return "an item index from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX);
}

// A name of the group, or any int as the group's raw item index.
struct Choice {
  std::string_view what;   // the value, as a message names it: "game", the kind of row "9"
  std::string_view noun;   // what a name names: "game", "kind"
  std::string_view where;  // after an unknown name: "", " for row "9""
  std::string list;        // the names there are
};

template <typename FindName>
std::optional<BatchLineError> ReadChoice(const json& value, const Choice& choice,
                                         FindName findName, int& index) {
  if (value.is_string()) {
    const auto& name = value.get_ref<const json::string_t&>();
    if (const std::optional<int> found = findName(name)) {
      index = *found;
      return std::nullopt;
    }
    return BatchLineError{"unknown " + std::string(choice.noun) + " " + JsonQuoted(name) +
                          std::string(choice.where) + "; the " + std::string(choice.noun) +
                          "s are " + choice.list};
  }
  if (value.is_number_integer()) {
    // Unsigned numbers above INT64_MAX arrive as number_unsigned.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                             : value.get<std::int64_t>() >= INT_MIN &&
                                   value.get<std::int64_t>() <= INT_MAX;
    if (inRange) {
      index = static_cast<int>(value.get<std::int64_t>());
      return std::nullopt;
    }
  }
  return BatchLineError{std::string(choice.what) + " must be a " + std::string(choice.noun) +
                        " name or " + IndexRange() + ", not " + Describe(value)};
}

// Each row key of an "armor" or "kind" object, with its value.
template <typename ReadRow>
std::optional<BatchLineError> ReadRows(const json& value, std::string_view key, ReadRow readRow) {
  if (!value.is_object()) {
    return BatchLineError{JsonQuoted(key) + " must be an object from row to " +
                          (key == "armor" ? "armor text" : "kind") + ", not " +
                          Describe(value)};
  }
  for (const auto& [rowName, rowValue] : value.items()) {
    const std::optional<int> row = FindRow(rowName);
    if (!row) {
      return BatchLineError{"unknown row " + JsonQuoted(rowName) + " in " + JsonQuoted(key) +
                            "; the rows are " + RowList()};
    }
    if (std::optional<BatchLineError> error = readRow(*row, rowValue)) return error;
  }
  return std::nullopt;
}

std::optional<BatchLineError> ReadKey(std::string_view key, const json& value,
                                      BatchInputs& batch) {
  CalculateInputs& in = batch.inputs;
  if (key == "game") {
    return ReadChoice(value, {"\"game\"", "game", "", GameList()}, FindGame, in.gameIndex);
  }
  if (key == "shell") {
    return ReadChoice(value, {"\"shell\"", "shell", "", ShellList()}, FindShell, in.shellTypeIndex);
  }
  if (key == "deflection") {
    if (!value.is_boolean()) {
      return BatchLineError{"\"deflection\" must be true or false, not " + Describe(value)};
    }
    batch.deflection = value.get<bool>();
    return std::nullopt;
  }
  if (key == "penetration") {
    if (!value.is_string()) {
      return BatchLineError{"\"penetration\" must be a string, not " + Describe(value)};
    }
    in.penetrationText = value.get_ref<const json::string_t&>();
    return std::nullopt;
  }
  if (key == "armor") {
    return ReadRows(value, key, [&](int row, const json& text) -> std::optional<BatchLineError> {
      if (!text.is_string()) {
        return BatchLineError{"the armor of row " + JsonQuoted(RowName(row)) +
                              " must be a string, not " + Describe(text)};
      }
      in.armorText[static_cast<std::size_t>(row)] = text.get_ref<const json::string_t&>();
      return std::nullopt;
    });
  }
  if (key == "kind") {
    return ReadRows(value, key, [&](int row, const json& kind) {
      const std::string where = " for row " + JsonQuoted(RowName(row));
      const std::string what = "the kind" + where;
      return ReadChoice(
          kind, {what, "kind", where, KindList(row)},
          [row](std::string_view name) { return FindKind(row, name); },
          in.kindIndex[static_cast<std::size_t>(row)]);
    });
  }
  return BatchLineError{"unknown key " + JsonQuoted(key) +
                        "; the keys are game, shell, deflection, penetration, armor, kind"};
}

}  // namespace

std::variant<BatchInputs, BatchLineError> ReadBatchLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.find_first_not_of(" \t") == std::string_view::npos) {
    return BatchLineError{"empty line"};
  }
  // Checked first, so that a message never has to quote broken text.
  if (const std::optional<std::size_t> bad = FindInvalidUtf8(line)) {
    return BatchLineError{"not valid UTF-8 (byte " + std::to_string(*bad + 1) + ")"};
  }
  json object;
  try {
    object = json::parse(line);
  } catch (const json::parse_error& e) {
    return BatchLineError{"not valid JSON (byte " + std::to_string(e.byte) + ")"};
  } catch (const json::out_of_range&) {
    // A number too large for a double, such as 1e400.
    return BatchLineError{"not valid JSON (a number out of range)"};
  }
  if (!object.is_object()) {
    return BatchLineError{"not a JSON object but " +
                          (object.is_array() ? std::string("an array") : object.dump())};
  }

  static const CalculateInputs kStart = StartInputs();
  BatchInputs batch{kStart, false};
  for (const auto& [key, value] : object.items()) {
    if (std::optional<BatchLineError> error = ReadKey(key, value, batch)) return *error;
  }
  return batch;
}

std::string AppendBatchLine(CalcState& state, std::string_view line, std::uint64_t lineNumber,
                            OutputFormat format, std::string& out) {
  std::variant<BatchInputs, BatchLineError> read = ReadBatchLine(line);
  if (auto* error = std::get_if<BatchLineError>(&read)) {
    AppendErrorLine(out, format, lineNumber, error->message);
    return std::move(error->message);
  }
  const BatchInputs& batch = std::get<BatchInputs>(read);
  state.Deflection = batch.deflection;
  const std::string text = Calculate(state, batch.inputs);
  const CalculationView calc{batch.inputs, state, text};
  switch (format) {
    case OutputFormat::Text: AppendResultText(out, calc); break;
    case OutputFormat::Csv: AppendCsvRow(out, calc, /*batch=*/true); break;
    case OutputFormat::Json: AppendJsonResult(out, calc); break;
  }
  return {};
}

}  // namespace armorchance::cli
