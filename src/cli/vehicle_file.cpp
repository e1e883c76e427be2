#include "cli/vehicle_file.h"

#include <cstdlib>

#include "cli/file_access.h"
#include "cli/path_text.h"
#include "text/name_list.h"
#include "vehicles/vehicle_names.h"
#include "vehicles/vehicle_reader.h"
#include "vehicles/vehicle_writer.h"

namespace armorchance::cli {

std::variant<VehicleFile, VehicleFileError> ParseVehicleFile(std::string_view text,
                                                             const std::string& shown,
                                                             vehicles::NameClashes clashes) {
  std::variant<vehicles::VehicleText, vehicles::ReadFault> read =
      vehicles::ReadVehicleText(text, clashes);
  if (const auto* fault = std::get_if<vehicles::ReadFault>(&read)) {
    const vehicles::TextPlace place = vehicles::PlaceOf(text, fault->offset);
    return VehicleFileError{shown + ":" + std::to_string(place.line) + ":" +
                            std::to_string(place.column) + ": " + fault->message};
  }
  vehicles::VehicleText& got = std::get<vehicles::VehicleText>(read);
  VehicleFile file;
  file.library = got.library;
  for (vehicles::VehicleRead& v : got.vehicles) {
    file.vehicles.push_back(Vehicle{std::move(v.name), std::move(v.target),
                                    std::string(text.substr(v.begin, v.end - v.begin))});
  }
  for (vehicles::LoadoutRead& l : got.loadouts) {
    file.loadouts.push_back(Loadout{std::move(l.name), std::move(l.shells),
                                    std::string(text.substr(l.begin, l.end - l.begin))});
  }
  return file;
}

std::variant<VehicleFile, VehicleFileError> ReadVehicleFile(const std::filesystem::path& path,
                                                            std::string shown,
                                                            vehicles::NameClashes clashes) {
  if (shown.empty()) shown = PathText(path);
  std::variant<std::string, ReadFailure> read = ReadBounded(path, shown);
  if (auto* failure = std::get_if<ReadFailure>(&read)) return VehicleFileError{failure->message};
  return ParseVehicleFile(std::get<std::string>(read), shown, clashes);
}

std::vector<std::string> Names(const VehicleFile& file) {
  std::vector<std::string> names;
  names.reserve(file.vehicles.size());
  for (const Vehicle& v : file.vehicles) names.push_back(v.name.value_or(""));
  return names;
}

std::vector<std::string> LoadoutNames(const VehicleFile& file) {
  std::vector<std::string> names;
  names.reserve(file.loadouts.size());
  for (const Loadout& l : file.loadouts) names.push_back(l.name);
  return names;
}

const Vehicle* FindVehicle(const VehicleFile& file, std::string_view name, std::string* clash) {
  const std::vector<std::string> names = Names(file);
  const vehicles::LibraryNames index(names);
  const vehicles::LibraryNames::Found found = index.Find(name);
  if (!found.several.empty() && clash != nullptr) {
    *clash = vehicles::ClashNames(names, found.several);
  }
  return found.index ? &file.vehicles[*found.index] : nullptr;
}

std::string NameList(const std::vector<std::string>& names) { return QuotedNameList(names); }

std::string VehicleNames(const VehicleFile& file) { return NameList(Names(file)); }

std::optional<std::filesystem::path> DefaultLibraryPath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  if (data != nullptr && *data == '/') {
    base = data;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    return std::nullopt;
  }
  return base / "armorchance" / "vehicles.json";
}

std::string VehicleJson(std::string_view name, const Target& inputs) {
  return vehicles::VehicleJson(name, inputs);
}

namespace {

// The objects' raw texts, with `json` in place of the one at `replaces` or
// added at the end.
template <typename Item>
std::vector<std::string> Objects(const std::vector<Item>& items,
                                 std::optional<std::size_t> replaces, std::string_view json) {
  std::vector<std::string> objects;
  objects.reserve(items.size() + 1);
  for (std::size_t i = 0; i < items.size(); ++i) {
    objects.emplace_back(replaces == i ? json : std::string_view(items[i].rawJson));
  }
  if (!replaces) objects.emplace_back(json);
  return objects;
}

template <typename Item>
std::vector<std::string> Objects(const std::vector<Item>& items) {
  std::vector<std::string> objects;
  objects.reserve(items.size());
  for (const Item& item : items) objects.push_back(item.rawJson);
  return objects;
}

}  // namespace

std::string LibraryText(const VehicleFile& library, std::optional<std::size_t> replaces,
                        std::string_view vehicleJson) {
  return vehicles::LibraryText(Objects(library.vehicles, replaces, vehicleJson),
                               Objects(library.loadouts));
}

std::string LibraryTextWithLoadout(const VehicleFile& library, std::optional<std::size_t> replaces,
                                   std::string_view loadoutJson) {
  return vehicles::LibraryText(Objects(library.vehicles),
                               Objects(library.loadouts, replaces, loadoutJson));
}

}  // namespace armorchance::cli
