#pragma once
// Writing texts and numbers into each output, and checking UTF-8.

#include <filesystem>
#include <string>
#include <string_view>

#include "text/json_string.h"
#include "text/plain_text.h"
#include "text/shown_text.h"
#include "text/utf8.h"

namespace armorchance::cli {

// The core writes JSON strings, numbers and CSV fields, shows texts from
// outside and checks UTF-8 for every front end.
using armorchance::AppendCsvField;
using armorchance::AppendCsvText;
using armorchance::AppendInteger;
using armorchance::AppendJsonString;
using armorchance::AppendShortestDouble;
using armorchance::FindInvalidUtf8;
using armorchance::JsonQuoted;
using armorchance::MessageQuoted;
using armorchance::NeedsEscapes;
using armorchance::TerminalPath;
using armorchance::TerminalText;

// A path as a message names it: TerminalPath of its bytes, which are UTF-8
// where the system names files in UTF-16 (elsewhere the bytes as they are).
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
