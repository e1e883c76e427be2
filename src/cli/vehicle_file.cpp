/*
 * Turns vehicle-file text into a VehicleFile of vehicles and loadouts, or into one error message
 * that names the file. ReadVehicleFile and ReadDefaultLibrary read the bytes through ReadBounded
 * and hand them to ParseVehicleFile. Only the default library, when that whole parse fails, is
 * read again entry by entry, so that an entry at fault is set aside while the others stay usable.
 * Names, FindVehicle and the name-list helpers then work on the vehicle names in file order.
 */
#include "cli/vehicle_file.h"

#include "cli/file_access.h"
#include "cli/path_text.h"
#include "text/name_list.h"
#include "vehicles/library_entries.h"
#include "vehicles/vehicle_names.h"
#include "vehicles/vehicle_reader.h"

namespace armorchance::cli {

std::variant<VehicleFile, VehicleFileError> ParseVehicleFile(std::string_view text,
                                                             const std::string& shown,
                                                             vehicles::NameClashes clashes) {
  std::variant<vehicles::VehicleText, vehicles::ReadFault> read =
      vehicles::ReadVehicleText(text, clashes);
  // The fault's byte offset is turned into a line and column, giving "shown:LINE:COLUMN: message".
  if (const auto* fault = std::get_if<vehicles::ReadFault>(&read)) {
    const vehicles::TextPlace place = vehicles::PlaceOf(text, fault->offset);
    return VehicleFileError{shown + ":" + std::to_string(place.line) + ":" +
                            std::to_string(place.column) + ": " + fault->message};
  }
  vehicles::VehicleText& got = std::get<vehicles::VehicleText>(read);
  VehicleFile file;
  // Names, targets and shells are moved out of the reader's result, which is dropped on return.
  file.library = got.library;
  file.vehicles.reserve(got.vehicles.size());
  for (vehicles::VehicleRead& v : got.vehicles) {
    file.vehicles.push_back(Vehicle{std::move(v.name), std::move(v.target)});
  }
  for (vehicles::LoadoutRead& l : got.loadouts) {
    file.loadouts.push_back(Loadout{std::move(l.name), std::move(l.shells)});
  }
  return file;
}

std::variant<VehicleFile, VehicleFileError> ReadVehicleFile(const std::filesystem::path& path,
                                                            std::string shown,
                                                            vehicles::NameClashes clashes) {
  // An empty `shown` falls back to the path's own text. A given one is used as it stands in every
  // message.
  if (shown.empty()) shown = PathText(path);
  std::variant<std::string, ReadFailure> read = ReadBounded(path, shown);
  if (auto* failure = std::get_if<ReadFailure>(&read)) return VehicleFileError{failure->message};
  return ParseVehicleFile(std::get<std::string>(read), shown, clashes);
}

std::variant<VehicleFile, VehicleFileError> ReadDefaultLibrary(const std::filesystem::path& path) {
  const std::string shown = PathText(path);
  std::variant<std::string, ReadFailure> read = ReadBounded(path, shown);
  if (auto* failure = std::get_if<ReadFailure>(&read)) return VehicleFileError{failure->message};
  const std::string& text = std::get<std::string>(read);
  std::variant<VehicleFile, VehicleFileError> whole =
      ParseVehicleFile(text, shown, vehicles::NameClashes::kKept);
  if (std::holds_alternative<VehicleFile>(whole)) return whole;
  // Only a text with an entry at fault is read again, entry by entry.
  auto entries = vehicles::ReadLibraryEntries(text);
  // A text that cannot be split into entries (no library, or not JSON) keeps the first parse's
  // error.
  if (std::holds_alternative<vehicles::ReadFault>(entries)) return whole;
  VehicleFile file;
  // Every result of the entry-by-entry path is a library.
  file.library = true;
  // Vehicles and loadouts are counted apart, each from 1. Faulty entries are counted too, so a
  // note gives an entry's place among its own kind in the file, e.g. the third loadout is place 3
  // even after five vehicles.
  std::size_t places[2] = {0, 0};
  for (vehicles::LibraryEntry& entry : std::get<std::vector<vehicles::LibraryEntry>>(entries)) {
    const std::size_t place = ++places[entry.loadout ? 1 : 0];
    if (!entry.fault.empty()) {
      file.setAside.push_back(vehicles::SetAsideNote(entry, place));
    } else if (entry.loadout) {
      // A loadout entry without a fault must carry a name and shells, since both are dereferenced.
      // A vehicle keeps its optional name.
      file.loadouts.push_back(Loadout{std::move(*entry.name), std::move(*entry.shells)});
    } else {
      file.vehicles.push_back(Vehicle{std::move(entry.name), std::move(*entry.target)});
    }
  }
  return file;
}

std::vector<std::string> Names(const VehicleFile& file) {
  std::vector<std::string> names;
  names.reserve(file.vehicles.size());
  // A vehicle without a name gives "", so each name stays at the same index as its vehicle in
  // file.vehicles.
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
  // The index found in `names` is used directly in file.vehicles, which works because Names keeps
  // their order and count.
  const vehicles::LibraryNames index(names);
  const vehicles::LibraryNames::Found found = index.Find(name);
  // The clash text is written only when the caller asked for it. No index is found then, so the
  // result is nullptr.
  if (!found.several.empty() && clash != nullptr) {
    *clash = vehicles::ClashNames(names, found.several);
  }
  return found.index ? &file.vehicles[*found.index] : nullptr;
}

std::string NameList(const std::vector<std::string>& names) { return QuotedNameList(names); }

std::string VehicleNames(const VehicleFile& file) { return NameList(Names(file)); }

}  // namespace armorchance::cli
