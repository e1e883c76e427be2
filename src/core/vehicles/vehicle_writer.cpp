#include "vehicles/vehicle_writer.h"

#include "rules/choice_names.h"
#include "text/json_string.h"

namespace armorchance::vehicles {

std::string VehicleJson(std::string_view name, const Target& target) {
  std::string out = "{\"name\":";
  AppendJsonString(out, name);
  for (std::string_view key : {"armor", "kind"}) {
    out += ",\"";
    out += key;
    out += "\":{";
    for (int r = 0; r < kInputRows; ++r) {
      const std::size_t i = static_cast<std::size_t>(r);
      if (r > 0) out.push_back(',');
      AppendJsonString(out, RowName(r));
      out.push_back(':');
      if (key == "armor") {
        AppendJsonString(out, target.armorText[i]);
      } else if (const std::optional<std::string_view> kind = KindName(r, target.kindIndex[i])) {
        AppendJsonString(out, *kind);
      } else {
        out += std::to_string(target.kindIndex[i]);
      }
    }
    out.push_back('}');
  }
  out.push_back('}');
  return out;
}

std::string LibraryText(std::span<const std::string> vehicleJson) {
  if (vehicleJson.empty()) return "[]\n";
  std::string out = "[\n";
  for (std::size_t i = 0; i < vehicleJson.size(); ++i) {
    out += "  ";
    out += vehicleJson[i];
    out += i + 1 < vehicleJson.size() ? ",\n" : "\n";
  }
  out += "]\n";
  return out;
}

}  // namespace armorchance::vehicles
