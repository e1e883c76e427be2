#pragma once
// Vehicle files: one vehicle (a JSON object in the batch line's format, with
// an optional "name") or a library of them (an array of such objects, each
// named, names unique regardless of letter case).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/batch_line.h"

namespace armorchance::cli {

struct Vehicle {
  std::optional<std::string> name;
  Target target;        // the start values with the file's keys over them
  std::string rawJson;  // the object as the file holds it, kept when the library is rewritten
};

struct VehicleFile {
  bool library = false;  // an array: every vehicle has a name
  std::vector<Vehicle> vehicles;
};

// A message naming the file: "FILE: cannot be read: ...",
// "FILE:LINE:COLUMN: not valid JSON", "FILE: ...".
struct VehicleFileError {
  std::string message;
};

std::variant<VehicleFile, VehicleFileError> ReadVehicleFile(const std::filesystem::path& path);

// The same, from text already in memory; `path` only names it in messages.
std::variant<VehicleFile, VehicleFileError> ParseVehicleFile(std::string_view text,
                                                             const std::string& path);

// The vehicle of that name in any letter case; none when there is none.
const Vehicle* FindVehicle(const VehicleFile& file, std::string_view name);

// The names, comma-separated, as a message lists them.
std::string VehicleNames(const VehicleFile& file);

// $XDG_DATA_HOME/armorchance/vehicles.json, or ~/.local/share/... when
// XDG_DATA_HOME is unset or empty; none when HOME is unset too.
std::optional<std::filesystem::path> DefaultLibraryPath();

// A vehicle as --save-vehicle stores it: "name", "armor" and "kind" of
// every row, on one line.
std::string VehicleJson(std::string_view name, const Target& inputs);

// The library's text with `vehicleJson` in place of the vehicle named
// `name`, or added at the end.
std::string LibraryText(const VehicleFile& library, std::string_view name,
                        std::string_view vehicleJson);

// Writes all of `data` to the open file `fd`; false on any failure.
using WriteAll = std::function<bool(int fd, std::string_view data)>;
bool WriteAllToFd(int fd, std::string_view data);

// Replaces the file with `contents` through a new file in the same folder
// that is renamed over it, so that a failure at any point leaves the old
// file as it was. Creates the folder when needed. Returns an error message,
// empty on success.
std::string ReplaceFile(const std::filesystem::path& path, std::string_view contents,
                        const WriteAll& write = WriteAllToFd);

}  // namespace armorchance::cli
