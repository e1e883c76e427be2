// Bad input loses no line: whatever a line holds, it gives exactly one output
// line, in its place, and a failed line is named by its number.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_line.h"
#include "cli/command_line.h"
#include "cli/file_access.h"
#include "cli/run_cli.h"
#include "varied_lines.h"

namespace armorchance {
namespace {

// Good lines broken in the ways that input breaks: bytes changed, dropped or
// added (none of them a newline), the line cut short.
std::vector<std::string> DamagedLines(std::size_t count) {
  std::vector<std::string> lines;
  std::mt19937_64 engine(7);
  const auto below = [&](std::size_t n) { return static_cast<std::size_t>(engine() % n); };
  for (const auto& good : testing_support::VariedLines(count, 99)) {
    std::string line = good.json;
    const std::size_t damage = below(4);
    for (std::size_t k = 0; k <= damage && !line.empty(); ++k) {
      const std::size_t at = below(line.size());
      switch (below(5)) {
        case 0:
          line[at] = static_cast<char>(below(256));
          break;
        case 1:
          line.erase(at, 1);
          break;
        case 2:
          line.insert(at, 1, "\r\"{}[],:\\\x80\xC3\xFF"[below(12)]);
          break;
        case 3:
          line.resize(at);
          break;
        default:
          line.insert(at, "\"game\":" + std::to_string(engine()) + ",");
          break;
      }
    }
    for (char& c : line) {
      if (c == '\n') c = ' ';
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(BatchRobustnessTest, EveryLineGivesOneLineInItsPlace) {
  const std::vector<std::string> lines = DamagedLines(4000);
  std::string input;
  for (const std::string& line : lines) input += line + "\n";

  for (cli::OutputFormat format : {cli::OutputFormat::Json, cli::OutputFormat::Text}) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::RunBatch(in, out, err, format);

    std::vector<std::string> output;
    std::istringstream split(out.str());
    for (std::string line; std::getline(split, line);) output.push_back(line);
    ASSERT_EQ(output.size(), lines.size());

    std::size_t failed = 0;
    for (std::size_t i = 0; i < output.size(); ++i) {
      const std::string number = std::to_string(i + 1);
      if (lines[i].find_first_not_of(" \t\r") == std::string::npos) {
        EXPECT_EQ(output[i], "");  // a blank line stays blank
      } else if (format == cli::OutputFormat::Json) {
        const nlohmann::json got = nlohmann::json::parse(output[i]);  // always valid JSON
        if (got.contains("error")) {
          ++failed;
          EXPECT_EQ(got["line"], i + 1);
        } else {
          EXPECT_TRUE(got.contains("result")) << output[i];
        }
      } else if (output[i].rfind("error: line " + number + ": ", 0) == 0) {
        ++failed;
      } else {
        EXPECT_EQ(output[i].back(), '%') << output[i];
      }
    }
    EXPECT_GT(failed, lines.size() / 4);  // the damage does show
    EXPECT_EQ(status, 1);
    // Each failed line is named on stderr too, among the reading notes.
    std::size_t named = 0;
    std::istringstream errLines(err.str());
    for (std::string line; std::getline(errLines, line);) {
      if (line.find(": note: ") == std::string::npos) ++named;
    }
    EXPECT_EQ(named, failed);
  }
}

TEST(BatchRobustnessTest, LineEndingsAndBlankLines) {
  struct {
    const char* input;
    const char* output;
    int status;
  } const cases[] = {
      {"", "", 0},
      {"{}", "27.1%\n", 0},  // the last line needs no newline
      {"{}\r\n{\"shell\":\"heat\"}\r\n", "27.1%\n29.2%\n", 0},
      // A blank line, as at the end of many files, gives an empty line.
      {"\n\r\n{}\n \t\n", "\n\n27.1%\n\n", 0},
      {"{}\r", "27.1%\n", 0},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli::RunBatch(in, out, err, cli::OutputFormat::Text), c.status) << c.input;
    EXPECT_EQ(out.str(), c.output) << c.input;
  }
}

// A line past the bound is an error line in its place, in every format; the
// lines after it are read as ever.
TEST(BatchRobustnessTest, ALineTooLongIsAnErrorLine) {
  const std::string input = std::string(cli::kMaxInputBytes + 1, 'a') + "\n{}\n";
  const std::string why =
      "line 1: the line holds more than 16 MB (16777216 bytes), the most a batch line may hold; "
      "it was read past";
  for (const auto& [format, output] :
       {std::pair{cli::OutputFormat::Text, "error: " + why + "\n27.1%\n"},
        std::pair{cli::OutputFormat::Json, "{\"line\":1,\"error\":\"" + why.substr(8) + "\"}\n"}}) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli::RunBatch(in, out, err, format), cli::kExitLineFailed);
    EXPECT_EQ(out.str().substr(0, output.size()), output);
    EXPECT_EQ(err.str(), "armorchance-cli: " + why + "\n");
  }
}

}  // namespace
}  // namespace armorchance
