#pragma once
// A path as the command line's messages name it.

#include <filesystem>
#include <string>

#include "text/shown_text.h"

namespace armorchance::cli {

// TerminalPath of the path's bytes.
inline std::string PathText(const std::filesystem::path& path) {
  return TerminalPath(path.native());
}

}  // namespace armorchance::cli
