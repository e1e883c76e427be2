// Any bytes as the standard input of --batch: every input line gives exactly
// one output line, and every JSON output line is valid JSON or, for a blank
// input line, empty.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "cli/run_cli.h"

namespace {

std::size_t CountLines(const std::string& text) {
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';
  // The last line needs no newline.
  if (!text.empty() && text.back() != '\n') ++lines;
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (auto format : {armorchance::cli::OutputFormat::Json, armorchance::cli::OutputFormat::Text}) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = armorchance::cli::RunBatch(in, out, err, format);
    const std::string output = out.str();
    if (status != 0 && status != 1) std::abort();
    if (CountLines(output) != CountLines(input)) std::abort();
    if (!output.empty() && output.back() != '\n') std::abort();
    if (format == armorchance::cli::OutputFormat::Json) {
      std::istringstream lines(output);
      for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && !nlohmann::json::accept(line)) std::abort();
      }
    }
  }
  return 0;
}
