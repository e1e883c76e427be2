#pragma once
// Second opinions on the reader, for the fuzz target and the tests: other
// JSON parsers judge the same bytes. A text the reader takes as JSON they
// take, one it refuses as JSON they refuse, and the strings it read (names,
// armor and penetration texts, keys as their escapes spell them) are the
// ones they read. Where the rules refuse, or a parser has no opinion (a
// byte-order mark, which nlohmann-json passes over; nesting deeper than the
// reader's bound; a number simdjson's DOM cannot hold), only the verdict of
// the other is compared.
//
// nlohmann-json everywhere; simdjson where ARMORCHANCE_SECOND_OPINION_SIMDJSON
// is set (natively: Debian ships it as a shared library).

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "rules/choice_names.h"
#include "vehicles/vehicle_read.h"
#if ARMORCHANCE_SECOND_OPINION_SIMDJSON
#include <simdjson.h>
#endif

namespace armorchance::vehicles::second_opinion {

// Whether the reader took the text as JSON, or none where no parser here
// can say.
inline std::optional<bool> ReaderSaysJson(std::string_view text,
                                          const std::variant<VehicleText, ReadFault>& read) {
  const auto* fault = std::get_if<ReadFault>(&read);
  if (fault == nullptr) return true;
  if (fault->layer == ReadFault::Layer::kContent) return true;
  if (fault->message.find("nested more than") != std::string::npos) return std::nullopt;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") return std::nullopt;
  return false;
}

// What the reader read from one vehicle's object, against nlohmann-json's.
inline std::optional<std::string> VehicleDiffers(const nlohmann::json& o, const VehicleRead& v) {
  if (!o.is_object()) return "a vehicle that nlohmann-json does not see as an object";
  if (const auto name = o.find("name"); name != o.end() && name->is_string()) {
    if (v.name != name->get<std::string>()) return "the name " + name->get<std::string>();
  }
  if (const auto pen = o.find("penetration"); pen != o.end() && pen->is_string()) {
    if (v.target.penetrationText != pen->get<std::string>()) return "the penetration";
  }
  if (const auto armor = o.find("armor"); armor != o.end() && armor->is_object()) {
    for (const auto& [key, value] : armor->items()) {
      const std::optional<int> row = FindRow(key);
      if (!row) return "the row " + key + ", which the reader took";
      if (value.is_string() &&
          v.target.armorText[static_cast<std::size_t>(*row)] != value.get<std::string>()) {
        return "the armor of row " + key;
      }
    }
  }
  return std::nullopt;
}

// nlohmann-json's verdict alone, with the reason for a refusal.
struct NlohmannJudge final : nlohmann::json_sax<nlohmann::json> {
  std::string fault;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    fault = e.what();
    return false;
  }
};

// How nlohmann-json's reading differs from the reader's, or none. It
// stops at a NUL byte as at the end, and refuses a number beyond a double.
inline std::optional<std::string> NlohmannDiffers(
    std::string_view text, const std::variant<VehicleText, ReadFault>& read) {
  const std::optional<bool> json = ReaderSaysJson(text, read);
  if (!json || text.find('\0') != std::string_view::npos) return std::nullopt;
  NlohmannJudge judge;
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &judge) &&
      judge.fault.find("number overflow") != std::string::npos) {
    return std::nullopt;
  }
  if (judge.fault.empty() != *json) {
    return *json ? "nlohmann-json refuses a text the reader takes as JSON"
                 : "nlohmann-json takes a text the reader refuses as JSON";
  }
  const auto* got = std::get_if<VehicleText>(&read);
  if (got == nullptr) return std::nullopt;
  const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  const nlohmann::json* vehicles = &doc;
  const nlohmann::json* loadouts = nullptr;
  if (doc.is_object() && got->library) {
    vehicles = doc.contains("vehicles") ? &doc["vehicles"] : nullptr;
    loadouts = doc.contains("loadouts") ? &doc["loadouts"] : nullptr;
  }
  if (!got->library) return VehicleDiffers(doc, got->vehicles.front());
  const std::size_t count = vehicles != nullptr ? vehicles->size() : 0;
  if (count != got->vehicles.size()) return "the number of vehicles";
  for (std::size_t i = 0; i < count; ++i) {
    if (auto differs = VehicleDiffers((*vehicles)[i], got->vehicles[i])) return differs;
  }
  if ((loadouts != nullptr ? loadouts->size() : 0) != got->loadouts.size()) {
    return "the number of loadouts";
  }
  for (std::size_t i = 0; i < got->loadouts.size(); ++i) {
    const nlohmann::json& l = (*loadouts)[i];
    if (l["name"] != got->loadouts[i].name) return "a loadout's name";
    const nlohmann::json& shells = l["shells"];
    if (shells.size() != got->loadouts[i].shells.size()) return "a loadout's shells";
    for (std::size_t s = 0; s < shells.size(); ++s) {
      const nlohmann::json& pen = shells[s]["penetration"];
      if (pen.is_string() && pen != got->loadouts[i].shells[s].penetrationText) {
        return "a loadout's penetration";
      }
    }
  }
  return std::nullopt;
}

#if ARMORCHANCE_SECOND_OPINION_SIMDJSON
// How simdjson's verdict differs from the reader's, or none.
inline std::optional<std::string> SimdjsonDiffers(
    std::string_view text, const std::variant<VehicleText, ReadFault>& read) {
  const std::optional<bool> json = ReaderSaysJson(text, read);
  if (!json) return std::nullopt;
  simdjson::dom::parser parser;
  const simdjson::padded_string padded(text);
  simdjson::dom::element doc;
  const simdjson::error_code error = parser.parse(padded).get(doc);
  if (error == simdjson::NUMBER_ERROR || error == simdjson::NUMBER_OUT_OF_RANGE ||
      error == simdjson::DEPTH_ERROR) {
    return std::nullopt;
  }
  if ((error == simdjson::SUCCESS) != *json) {
    return *json ? "simdjson refuses a text the reader takes as JSON"
                 : "simdjson takes a text the reader refuses as JSON";
  }
  const auto* got = std::get_if<VehicleText>(&read);
  if (got == nullptr || got->library) return std::nullopt;
  std::string_view name;
  if (!doc["name"].get(name) && got->vehicles.front().name != name) return "the name";
  return std::nullopt;
}
#endif

// The first way any second opinion differs from the reader's, or none.
inline std::optional<std::string> Differs(std::string_view text,
                                          const std::variant<VehicleText, ReadFault>& read) {
  if (auto differs = NlohmannDiffers(text, read)) return differs;
#if ARMORCHANCE_SECOND_OPINION_SIMDJSON
  if (auto differs = SimdjsonDiffers(text, read)) return differs;
#endif
  return std::nullopt;
}

}  // namespace armorchance::vehicles::second_opinion
