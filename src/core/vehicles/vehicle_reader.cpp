#include "vehicles/vehicle_reader.h"

#include <optional>
#include <string>

#include "vehicles/json_fault.h"
#include "vehicles/plain_walker.h"
#include "vehicles/vehicle_rules.h"
#if ARMORCHANCE_HAVE_NLOHMANN_WALKER
#include "vehicles/nlohmann_walker.h"
#endif
#if ARMORCHANCE_HAVE_SIMDJSON
#include "vehicles/simdjson_walker.h"
#endif

namespace armorchance::vehicles {
namespace {

std::string Wording(const JsonFault& fault, std::string_view text) {
  switch (fault.kind) {
    case JsonFaultKind::kByteOrderMark:
      return "begins with a byte-order mark (the bytes EF BB BF), which JSON text does not "
             "have: save it as UTF-8 without one";
    case JsonFaultKind::kInvalidUtf8:
      return "not valid UTF-8";
    case JsonFaultKind::kEmpty:
      return "holds no JSON value";
    case JsonFaultKind::kUnpairedSurrogate:
      return "not valid JSON: " + std::string(text.substr(fault.offset, 6)) +
             " is half of a surrogate pair, without its other half";
    case JsonFaultKind::kTooDeep:
      return "not valid JSON here: arrays and objects nested more than " +
             std::to_string(kMaxJsonDepth) + " deep";
    case JsonFaultKind::kSyntax:
      break;
  }
  return "not valid JSON";
}

ReadFault JsonFaultOf(const JsonFault& fault, std::string_view text) {
  const bool whole =
      fault.kind == JsonFaultKind::kByteOrderMark || fault.kind == JsonFaultKind::kEmpty;
  return {whole ? ReadFault::Layer::kText : ReadFault::Layer::kJson, fault.offset,
          Wording(fault, text)};
}

}  // namespace

struct VehicleReader::Parts {
  JsonParser parser;
  VehicleRules rules;
#if ARMORCHANCE_HAVE_SIMDJSON
  SimdjsonWalker simdjson;
#endif

  // The verdict on one text: the rules' reading, or the first fault.
  std::optional<ReadFault> Judge(std::string_view text, VehicleRules::Shape shape,
                                 NameClashes clashes = NameClashes::kRefused) {
    if (HasByteOrderMark(text)) return JsonFaultOf({JsonFaultKind::kByteOrderMark, 0}, text);
    rules.Start(shape, clashes);
    WalkEnd end = WalkEnd::kInvalid;
#if ARMORCHANCE_HAVE_SIMDJSON
    if (parser == JsonParser::kSimdjson) end = simdjson.Walk(text, rules);
#endif
#if ARMORCHANCE_HAVE_NLOHMANN_WALKER
    if (parser == JsonParser::kNlohmann) end = WalkWithNlohmann(text, rules);
#endif
    if (parser == JsonParser::kPlain) end = WalkPlainly(text, rules);
    if (end == WalkEnd::kDone) return std::nullopt;
    // A fault of the text as JSON comes first, wherever it is: the rules
    // stop at their first fault and the parser with them.
    if (const std::optional<JsonFault> fault = FindJsonFault(text)) {
      return JsonFaultOf(*fault, text);
    }
    if (rules.Fault()) return *rules.Fault();
    // A parser refused what the grammar allows.
    return ReadFault{ReadFault::Layer::kJson, 0, "not valid JSON"};
  }
};

bool HasParser(JsonParser parser) {
#if !ARMORCHANCE_HAVE_SIMDJSON
  if (parser == JsonParser::kSimdjson) return false;
#endif
#if !ARMORCHANCE_HAVE_NLOHMANN_WALKER
  if (parser == JsonParser::kNlohmann) return false;
#endif
  (void)parser;
  return true;
}

JsonParser FastestParser() {
  return HasParser(JsonParser::kSimdjson) ? JsonParser::kSimdjson : JsonParser::kPlain;
}

VehicleReader::VehicleReader(JsonParser parser) : parts_(std::make_unique<Parts>()) {
  parts_->parser = HasParser(parser) ? parser : JsonParser::kPlain;
}
VehicleReader::~VehicleReader() = default;

std::variant<VehicleText, ReadFault> VehicleReader::ReadFile(std::string_view text,
                                                             NameClashes clashes) {
  if (std::optional<ReadFault> fault = parts_->Judge(text, VehicleRules::Shape::kFile, clashes)) {
    return std::move(*fault);
  }
  return std::move(parts_->rules.Read());
}

std::variant<Target, ReadFault> VehicleReader::ReadLine(std::string_view line) {
  if (std::optional<ReadFault> fault = parts_->Judge(line, VehicleRules::Shape::kLine)) {
    return std::move(*fault);
  }
  return std::move(parts_->rules.Read().vehicles.front().target);
}

std::variant<VehicleText, ReadFault> ReadVehicleText(std::string_view text, JsonParser parser,
                                                     NameClashes clashes) {
  VehicleReader reader(parser);
  return reader.ReadFile(text, clashes);
}

}  // namespace armorchance::vehicles
