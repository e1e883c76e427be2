#pragma once
// Where the default library lives: in the folder the system keeps for a
// user's own data. Each system's file says where that is.

#include <filesystem>
#include <optional>
#include <string_view>

namespace armorchance::cli {

// The default library's path; none when the system gives no folder for it.
std::optional<std::filesystem::path> DefaultLibraryPath();

// The place as the help names it, and why there is none when there is none.
extern const std::string_view kDefaultLibraryPlace;
extern const std::string_view kNoDefaultLibrary;

}  // namespace armorchance::cli
