#pragma once
// Vehicle files: one vehicle (a JSON object in the batch line's format, with
// an optional "name") or a library: an array of such objects, each named,
// or an object of "vehicles" (such an array) and "loadouts" (named lists of
// shells, each at its penetration); names unique regardless of letter case.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/batch_line.h"
#include "cli/default_library.h"
#include "vehicles/vehicle_read.h"

namespace armorchance::cli {

struct Vehicle {
  std::optional<std::string> name;
  Target target;  // the start values with the file's keys over them
};

struct Loadout {
  std::string name;
  std::vector<LoadoutShell> shells;
};

struct VehicleFile {
  bool library = false;  // every vehicle and every loadout has a name
  std::vector<Vehicle> vehicles;
  std::vector<Loadout> loadouts;
  // The default library's entries that cannot be read, each named in a note
  // (vehicles/library_entries.h: SetAsideNote); none of them is in the lists.
  std::vector<std::string> setAside;
};

// A message naming the file: "FILE: cannot be read: ...",
// "FILE:LINE:COLUMN: not valid JSON", "FILE: ...".
struct VehicleFileError {
  std::string message;
};

// The file read under the bound of cli/file_access.h; `shown` names it in
// messages, escaped, and is the path itself when not given.
// The default library is read with its name clashes kept.
std::variant<VehicleFile, VehicleFileError> ReadVehicleFile(
    const std::filesystem::path& path, std::string shown = {},
    vehicles::NameClashes clashes = vehicles::NameClashes::kRefused);

// The default library, read as the editor reads it: its clashes kept, and an
// entry that cannot be read set aside, the others usable. A text that is no
// library, or not JSON, is refused whole as ReadVehicleFile refuses it.
std::variant<VehicleFile, VehicleFileError> ReadDefaultLibrary(const std::filesystem::path& path);

// The same, from text already in memory; `shown` only names it in messages.
std::variant<VehicleFile, VehicleFileError> ParseVehicleFile(
    std::string_view text, const std::string& shown,
    vehicles::NameClashes clashes = vehicles::NameClashes::kRefused);

// The names of a library's vehicles, in its order ("" for none), and of its
// loadouts.
std::vector<std::string> Names(const VehicleFile& file);
std::vector<std::string> LoadoutNames(const VehicleFile& file);

// The vehicle a name finds: by its exact name, else the one vehicle whose
// name is the same in another letter case or form. None when there is none,
// or when the name falls in a clash of several (*clash then names them).
const Vehicle* FindVehicle(const VehicleFile& file, std::string_view name,
                           std::string* clash = nullptr);

// The names, comma-separated, as a message lists them (at most
// kMaxListedNames, then how many more); "(none)" for none.
std::string NameList(const std::vector<std::string>& names);
std::string VehicleNames(const VehicleFile& file);

}  // namespace armorchance::cli
