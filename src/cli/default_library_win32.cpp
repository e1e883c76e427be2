#include "cli/default_library.h"

#include <cstdlib>

namespace armorchance::cli {

const std::string_view kDefaultLibraryPlace = "%APPDATA%\\armorchance\\vehicles.json";
const std::string_view kNoDefaultLibrary = "APPDATA is not set to a full path";

// %APPDATA%\armorchance\vehicles.json, the user's roaming data folder; a
// relative APPDATA is ignored, as a relative XDG_DATA_HOME is elsewhere.
std::optional<std::filesystem::path> DefaultLibraryPath() {
  const wchar_t* data = _wgetenv(L"APPDATA");
  if (data == nullptr) return std::nullopt;
  const std::filesystem::path base(data);
  if (!base.is_absolute()) return std::nullopt;
  return base / "armorchance" / "vehicles.json";
}

}  // namespace armorchance::cli
