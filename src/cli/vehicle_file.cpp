#include "cli/vehicle_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "cli/letter_case.h"
#include "cli/text_escapes.h"
#include "vehicles/vehicle_reader.h"
#include "vehicles/vehicle_writer.h"

namespace armorchance::cli {

std::variant<VehicleFile, VehicleFileError> ParseVehicleFile(std::string_view text,
                                                             const std::string& path) {
  std::variant<vehicles::VehicleText, vehicles::ReadFault> read = vehicles::ReadVehicleText(text);
  if (const auto* fault = std::get_if<vehicles::ReadFault>(&read)) {
    const vehicles::TextPlace place = vehicles::PlaceOf(text, fault->offset);
    return VehicleFileError{path + ":" + std::to_string(place.line) + ":" +
                            std::to_string(place.column) + ": " + fault->message};
  }
  vehicles::VehicleText& got = std::get<vehicles::VehicleText>(read);
  VehicleFile file;
  file.library = got.library;
  for (vehicles::VehicleRead& v : got.vehicles) {
    file.vehicles.push_back(Vehicle{std::move(v.name), std::move(v.target),
                                    std::string(text.substr(v.begin, v.end - v.begin))});
  }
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
  return vehicles::VehicleJson(name, inputs);
}

std::string LibraryText(const VehicleFile& library, std::string_view name,
                        std::string_view vehicleJson) {
  std::vector<std::string> objects;
  bool placed = false;
  for (const Vehicle& v : library.vehicles) {
    const bool replaced = v.name && SameIgnoringCase(*v.name, name);
    objects.emplace_back(replaced ? vehicleJson : std::string_view(v.rawJson));
    placed = placed || replaced;
  }
  if (!placed) objects.emplace_back(vehicleJson);
  return vehicles::LibraryText(objects);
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
