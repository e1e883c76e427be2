// Any bytes as a vehicle file and as a batch line, read by every parser:
// simdjson's, nlohmann-json's and the program's own walker's verdicts are
// the same, to the vehicle or to the word and place of the fault; a text
// any of them reads is JSON by the one judge of faults, and a fault of the
// text as JSON is that judge's own.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "vehicles/json_fault.h"
#include "vehicles/vehicle_reader.h"

namespace {

namespace v = armorchance::vehicles;

bool Same(const armorchance::Target& a, const armorchance::Target& b) {
  return a.armorText == b.armorText && a.kindIndex == b.kindIndex &&
         a.penetrationText == b.penetrationText && a.gameIndex == b.gameIndex &&
         a.shellTypeIndex == b.shellTypeIndex && a.deflection == b.deflection;
}

bool Same(const v::ReadFault& a, const v::ReadFault& b) {
  return a.layer == b.layer && a.offset == b.offset && a.message == b.message;
}

bool Same(const v::LoadoutRead& a, const v::LoadoutRead& b) {
  if (a.name != b.name || a.begin != b.begin || a.end != b.end || a.nameAt != b.nameAt ||
      a.shells.size() != b.shells.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.shells.size(); ++i) {
    if (a.shells[i].shellTypeIndex != b.shells[i].shellTypeIndex ||
        a.shells[i].penetrationText != b.shells[i].penetrationText) {
      return false;
    }
  }
  return true;
}

bool Same(const v::VehicleText& a, const v::VehicleText& b) {
  if (a.library != b.library || a.vehicles.size() != b.vehicles.size() ||
      a.loadouts.size() != b.loadouts.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.loadouts.size(); ++i) {
    if (!Same(a.loadouts[i], b.loadouts[i])) return false;
  }
  for (std::size_t i = 0; i < a.vehicles.size(); ++i) {
    const v::VehicleRead& x = a.vehicles[i];
    const v::VehicleRead& y = b.vehicles[i];
    if (x.name != y.name || !Same(x.target, y.target) || x.begin != y.begin || x.end != y.end ||
        x.nameAt != y.nameAt || x.keysGiven != y.keysGiven) {
      return false;
    }
  }
  return true;
}

template <typename Read>
void Check(std::string_view text, const std::variant<Read, v::ReadFault>& fast,
           const std::variant<Read, v::ReadFault>& everywhere) {
  if (fast.index() != everywhere.index()) std::abort();
  const std::optional<v::JsonFault> fault = v::FindJsonFault(text);
  if (const auto* f = std::get_if<v::ReadFault>(&fast)) {
    if (!Same(*f, std::get<v::ReadFault>(everywhere))) std::abort();
    // A refusal as JSON is the judge's, at the judge's place.
    if (f->layer != v::ReadFault::Layer::kContent && (!fault || fault->offset != f->offset)) {
      std::abort();
    }
    if (f->layer == v::ReadFault::Layer::kContent && fault) std::abort();
    return;
  }
  if (fault) std::abort();
  if (!Same(std::get<Read>(fast), std::get<Read>(everywhere))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static v::VehicleReader simdjson(v::JsonParser::kSimdjson);
  static v::VehicleReader nlohmann(v::JsonParser::kNlohmann);
  static v::VehicleReader plain(v::JsonParser::kPlain);
  const auto file = simdjson.ReadFile(text);
  const auto line = simdjson.ReadLine(text);
  Check(text, file, nlohmann.ReadFile(text));
  Check(text, line, nlohmann.ReadLine(text));
  Check(text, file, plain.ReadFile(text));
  Check(text, line, plain.ReadLine(text));
  return 0;
}
