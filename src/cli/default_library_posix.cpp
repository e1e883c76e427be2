#include "cli/default_library.h"

#include <cstdlib>

namespace armorchance::cli {

const std::string_view kDefaultLibraryPlace =
    "$XDG_DATA_HOME/armorchance/vehicles.json (~/.local/share/armorchance/ when XDG_DATA_HOME is "
    "unset or not an absolute path)";
const std::string_view kNoDefaultLibrary = "neither XDG_DATA_HOME nor HOME is set";

// $XDG_DATA_HOME/armorchance/vehicles.json, or ~/.local/share/... when
// XDG_DATA_HOME is unset, empty or relative (the XDG base directory rules
// ignore a relative one); none when HOME is unset too.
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

}  // namespace armorchance::cli
