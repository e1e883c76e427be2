/*
 * Builds the JSON text the reader takes back: one-line objects for a vehicle and a loadout, and a
 * library that gathers such lines. With no loadouts the library is a plain array of vehicles;
 * otherwise it is an object of "vehicles" and "loadouts". ShellsFault checks a loadout's shells
 * before they are written.
 */
#include "vehicles/vehicle_writer.h"

#include "rules/choice_names.h"
#include "rules/choices.h"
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

std::optional<std::string> ShellsFault(std::span<const LoadoutShell> shells) {
  if (shells.empty()) return "holds no shells";
  // Checks in order, the first fault found being the one returned: no shells, an unknown type, a
  // repeated type. A type's bit is set only after ShellName has named it.
  unsigned given = 0;
  for (const LoadoutShell& shell : shells) {
    const std::optional<std::string_view> name = ShellName(shell.shellTypeIndex);
    if (!name)
      return "has a shell type " + std::to_string(shell.shellTypeIndex) + ", which is none";
    const unsigned bit = 1u << shell.shellTypeIndex;
    if (given & bit) {
      return "carries " + MessageQuoted(*name) + " twice (a loadout carries each shell type once)";
    }
    given |= bit;
  }
  return std::nullopt;
}

std::string LoadoutJson(std::string_view name, std::span<const LoadoutShell> shells) {
  std::string out = "{\"name\":";
  AppendJsonString(out, name);
  out += ",\"shells\":[";
  for (std::size_t i = 0; i < shells.size(); ++i) {
    if (i > 0) out.push_back(',');
    out += "{\"shell\":";
    // A type that ShellName does not know is written as an empty string; ShellsFault reports such
    // a type first.
    AppendJsonString(out, ShellName(shells[i].shellTypeIndex).value_or(""));
    out += ",\"penetration\":";
    AppendJsonString(out, shells[i].penetrationText);
    out.push_back('}');
  }
  out += "]}";
  return out;
}

namespace {

// The objects one to a line in an array, each line after `indent`.
template <typename Text>
void AppendArray(std::string& out, std::span<const Text> objects, std::string_view indent) {
  // An empty list stays on the key's line as "[]".
  if (objects.empty()) {
    out += "[]";
    return;
  }
  out += "[\n";
  for (std::size_t i = 0; i < objects.size(); ++i) {
    out += indent;
    out += "  ";
    out += objects[i];
    // Only the last object goes without a comma.
    out += i + 1 < objects.size() ? ",\n" : "\n";
  }
  out += indent;
  out += "]";
}

template <typename Text>
std::string Library(std::span<const Text> vehicleJson, std::span<const Text> loadoutJson) {
  // 32 covers the frame, and 6 per object covers the two indents of two spaces each plus ",\n"
  // inside the object form.
  std::size_t size = 32;
  for (const auto& v : vehicleJson) size += v.size() + 6;
  for (const auto& l : loadoutJson) size += l.size() + 6;
  std::string out;
  out.reserve(size);
  // With no loadouts the plain array is written, which the reader takes as a library array.
  if (loadoutJson.empty()) {
    AppendArray(out, vehicleJson, "");
  } else {
    out += "{\n  \"vehicles\": ";
    AppendArray(out, vehicleJson, "  ");
    out += ",\n  \"loadouts\": ";
    AppendArray(out, loadoutJson, "  ");
    out += "\n}";
  }
  out += "\n";
  return out;
}

}  // namespace

std::string LibraryText(std::span<const std::string> vehicleJson,
                        std::span<const std::string> loadoutJson) {
  return Library(vehicleJson, loadoutJson);
}

std::string LibraryText(std::span<const std::string_view> vehicleJson,
                        std::span<const std::string_view> loadoutJson) {
  return Library(vehicleJson, loadoutJson);
}

}  // namespace armorchance::vehicles
