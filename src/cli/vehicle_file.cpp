#include "cli/vehicle_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "cli/json_inputs.h"
#include "cli/letter_case.h"
#include "cli/names.h"
#include "cli/text_escapes.h"
#include "services/start_values.h"

namespace armorchance::cli {
namespace {

namespace od = simdjson::ondemand;

// "FILE:LINE:COLUMN: " for a byte offset into the file's text; columns count
// bytes from 1.
std::string Where(const std::string& path, std::string_view text, std::optional<std::size_t> at) {
  if (!at) return path + ": ";
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < *at && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return path + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
}

VehicleFileError InvalidJson(const std::string& path, std::string_view text,
                             std::optional<std::size_t> at) {
  if (const std::optional<std::size_t> bad = FindInvalidUtf8(text)) {
    return {Where(path, text, bad) + "not valid UTF-8"};
  }
  return {Where(path, text, at) + "not valid JSON"};
}

// One vehicle object, read from its own text; `offset` places it in the file.
std::variant<Vehicle, VehicleFileError> ReadVehicle(std::string_view objectText, std::size_t offset,
                                                    std::string_view fileText,
                                                    const std::string& path) {
  const simdjson::padded_string padded(objectText);
  od::parser parser;
  od::document doc;
  od::object object;
  Vehicle vehicle{std::nullopt, StartInputs(), std::string(objectText)};
  const auto invalid = [&](bool located) {
    std::optional<std::size_t> at;
    if (located) at = StopOffset(doc, std::string_view(padded.data(), padded.size()));
    return InvalidJson(path, fileText, at ? std::optional(*at + offset) : std::nullopt);
  };
  if (parser.iterate(padded).get(doc)) return invalid(false);
  if (doc.get_object().get(object)) return invalid(true);
  if (std::optional<InputError> error = ReadInputsObject(object, vehicle.target, &vehicle.name)) {
    if (error->message.empty()) return invalid(true);
    const std::optional<std::size_t> at =
        StopOffset(doc, std::string_view(padded.data(), padded.size()));
    return VehicleFileError{Where(path, fileText, at ? *at + offset : offset) + error->message};
  }
  if (!AtEnd(doc)) return invalid(true);
  return vehicle;
}

}  // namespace

std::variant<VehicleFile, VehicleFileError> ParseVehicleFile(std::string_view text,
                                                             const std::string& path) {
  const simdjson::padded_string padded(text);
  od::parser parser;
  od::document doc;
  const auto invalid = [&](bool located) {
    return InvalidJson(
        path, text,
        located ? StopOffset(doc, std::string_view(padded.data(), padded.size())) : std::nullopt);
  };
  if (parser.iterate(padded).get(doc)) return invalid(false);
  od::json_type type;
  if (doc.type().get(type)) return invalid(true);

  VehicleFile file;
  const auto offsetOf = [&](std::string_view raw) {
    return static_cast<std::size_t>(raw.data() - padded.data());
  };
  if (type == od::json_type::object) {
    od::object object;
    std::string_view raw;
    if (doc.get_object().get(object) || object.raw_json().get(raw)) return invalid(true);
    if (!AtEnd(doc)) return invalid(true);
    auto vehicle = ReadVehicle(raw, offsetOf(raw), text, path);
    if (auto* error = std::get_if<VehicleFileError>(&vehicle)) return *error;
    file.vehicles.push_back(std::move(std::get<Vehicle>(vehicle)));
    return file;
  }
  if (type != od::json_type::array) {
    return VehicleFileError{path +
                            ": holds neither a vehicle (a JSON object) nor a library "
                            "(an array of them)"};
  }
  file.library = true;
  od::array array;
  if (doc.get_array().get(array)) return invalid(true);
  for (auto element : array) {
    od::value value;
    od::json_type elementType;
    if (element.get(value) || value.type().get(elementType)) return invalid(true);
    const std::size_t number = file.vehicles.size() + 1;
    if (elementType != od::json_type::object) {
      return VehicleFileError{path + ": vehicle " + std::to_string(number) +
                              " of the library is not a JSON object"};
    }
    od::object object;
    std::string_view raw;
    if (value.get_object().get(object) || object.raw_json().get(raw)) return invalid(true);
    auto read = ReadVehicle(raw, offsetOf(raw), text, path);
    if (auto* error = std::get_if<VehicleFileError>(&read)) return *error;
    Vehicle& vehicle = std::get<Vehicle>(read);
    if (!vehicle.name || vehicle.name->empty()) {
      return VehicleFileError{Where(path, text, offsetOf(raw)) + "vehicle " +
                              std::to_string(number) + " of the library has no \"name\""};
    }
    if (FindVehicle(file, *vehicle.name)) {
      return VehicleFileError{Where(path, text, offsetOf(raw)) + "the name " +
                              JsonQuoted(*vehicle.name) +
                              " is given twice (names are the same in any letter case)"};
    }
    file.vehicles.push_back(std::move(vehicle));
  }
  if (!AtEnd(doc)) return invalid(true);
  return file;
}

std::variant<VehicleFile, VehicleFileError> ReadVehicleFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return VehicleFileError{path.string() + ": cannot be read: " + std::strerror(errno)};
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return VehicleFileError{path.string() + ": cannot be read"};
  return ParseVehicleFile(text.str(), path.string());
}

const Vehicle* FindVehicle(const VehicleFile& file, std::string_view name) {
  for (const Vehicle& v : file.vehicles) {
    if (v.name && SameIgnoringCase(*v.name, name)) return &v;
  }
  return nullptr;
}

std::string VehicleNames(const VehicleFile& file) {
  std::string names;
  for (const Vehicle& v : file.vehicles) {
    if (!names.empty()) names += ", ";
    names += JsonQuoted(v.name.value_or(""));
  }
  return names.empty() ? "(none)" : names;
}

std::optional<std::filesystem::path> DefaultLibraryPath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  if (data != nullptr && *data != '\0') {
    base = data;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    return std::nullopt;
  }
  return base / "armorchance" / "vehicles.json";
}

std::string VehicleJson(std::string_view name, const Target& inputs) {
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
        AppendJsonString(out, inputs.armorText[i]);
      } else if (const std::optional<std::string_view> kind = KindName(r, inputs.kindIndex[i])) {
        AppendJsonString(out, *kind);
      } else {
        AppendInteger(out, inputs.kindIndex[i]);
      }
    }
    out.push_back('}');
  }
  out.push_back('}');
  return out;
}

std::string LibraryText(const VehicleFile& library, std::string_view name,
                        std::string_view vehicleJson) {
  std::string out = "[\n";
  bool placed = false;
  for (const Vehicle& v : library.vehicles) {
    const bool replaced = v.name && SameIgnoringCase(*v.name, name);
    out += "  ";
    out += replaced ? vehicleJson : std::string_view(v.rawJson);
    out += ",\n";
    placed = placed || replaced;
  }
  if (!placed) {
    out += "  ";
    out += vehicleJson;
    out += ",\n";
  }
  out.erase(out.size() - 2, 1);  // no comma after the last
  out += "]\n";
  return out;
}

bool WriteAllToFd(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string ReplaceFile(const std::filesystem::path& path, std::string_view contents,
                        const WriteAll& write) {
  std::error_code ec;
  const std::filesystem::path folder = path.parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) return folder.string() + ": cannot be created: " + ec.message();

  std::string temp = path.string() + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return temp + ": cannot be created: " + std::strerror(errno);
  const auto fail = [&](const std::string& what) {
    const std::string reason = std::strerror(errno);
    ::unlink(temp.c_str());
    return path.string() + ": " + what + " (" + reason + "); the old file is unchanged";
  };
  // The new file keeps the old one's permissions; mkstemp gives 0600.
  struct stat old {};
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  if (::fchmod(fd, mode) != 0 || !write(fd, contents) || ::fsync(fd) != 0) {
    ::close(fd);
    return fail("cannot be written");
  }
  if (::close(fd) != 0) return fail("cannot be written");
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot be replaced");
  return {};
}

}  // namespace armorchance::cli
