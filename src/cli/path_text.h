#pragma once
// A path as the command line's messages name it, and the path a text of the
// command line names.

#include <filesystem>
#include <string>
#include <string_view>

#include "text/shown_text.h"

namespace armorchance::cli {

// TerminalPath of the path's bytes, which are UTF-8 where the system names
// files in UTF-16 (elsewhere the bytes as they are).
inline std::string PathText(const std::filesystem::path& path) {
  const std::u8string bytes = path.u8string();
  return TerminalPath(std::string(bytes.begin(), bytes.end()));
}

// The path that a text of the command line names: the same bytes, read as
// UTF-8 where the system names files in UTF-16.
inline std::filesystem::path PathOf(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace armorchance::cli
