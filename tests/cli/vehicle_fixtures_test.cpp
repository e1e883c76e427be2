// The fixture vehicle files of tests/vehicle_files, each with its verdict in
// verdicts.json, through --target and, as objects, through --batch: the
// same vehicles or the same fault in each. The page's import reads the same
// files against the same table (web/tests/vehicle_files.test.mjs).

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"

namespace armorchance::cli {
namespace {

const std::string kFolder = ARMORCHANCE_VEHICLE_FILES;

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Outcome {
  int status = 0;
  std::string out, err;
};

Outcome Cli(std::vector<std::string> args, const std::string& input = {}) {
  args.insert(args.begin(), "armorchance-cli");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::istringstream in(input);
  std::ostringstream out, err;
  Outcome run;
  run.status = RunCli(static_cast<int>(argv.size()), argv.data(), in, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// An array, or an object whose first key is a library's.
bool IsLibrary(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \n");
  if (first == std::string::npos) return false;
  if (text[first] == '[') return true;
  const std::size_t key = text.find_first_not_of(" \n", first + 1);
  return text[first] == '{' && key != std::string::npos &&
         (text.compare(key, 10, "\"vehicles\"") == 0 || text.compare(key, 10, "\"loadouts\"") == 0);
}

// A file's objects, each as one batch line: the vehicle itself, or each
// vehicle of a library (split at the top level of its first array, which the
// fixture libraries as objects open with "vehicles"; they are well-formed
// JSON). Line breaks become blanks, which keeps every offset.
std::vector<std::string> Objects(std::string text) {
  for (char& c : text) c = c == '\n' ? ' ' : c;
  if (!IsLibrary(text)) return {text};
  const std::size_t first = text.find('[');
  std::vector<std::string> objects;
  int depth = 0;
  bool inString = false;
  std::size_t start = 0;
  for (std::size_t i = first + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    if (c == ']' && depth == 0) break;
    if (c == '{' && depth++ == 0) start = i;
    if (c == '}' && --depth == 0) objects.push_back(text.substr(start, i + 1 - start));
  }
  return objects;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream split(text);
  for (std::string line; std::getline(split, line);) lines.push_back(line);
  return lines;
}

TEST(VehicleFixturesTest, TheSameVerdictThroughTargetAndBatch) {
  const nlohmann::json verdicts = nlohmann::json::parse(Contents(kFolder + "/verdicts.json"));
  ASSERT_FALSE(verdicts.empty());
  for (const nlohmann::json& v : verdicts) {
    const std::string file = v["file"];
    const std::string path = kFolder + "/" + file;
    SCOPED_TRACE(file);

    // --target: the vehicles, each as --format json shows it, or the fault.
    std::vector<std::string> results;
    const Outcome target = Cli({"--target", path, "--format", "json"});
    if (v.contains("refused")) {
      EXPECT_EQ(target.status, 2);
      EXPECT_EQ(target.err, "armorchance-cli: " + path + ":" +
                                v["refused"]["at"].get<std::string>() + ": " +
                                v["refused"]["message"].get<std::string>() + "\n");
    } else if (!IsLibrary(Contents(path))) {
      EXPECT_EQ(target.status, 0) << target.err;
      results.push_back(target.out);
    } else {
      std::string names;
      for (const std::string name : v["vehicles"]) {
        names += (names.empty() ? "" : ", ") + ("\"" + name + "\"");
        const Outcome one = Cli({"--target", path, "--vehicle", name, "--format", "json"});
        EXPECT_EQ(one.status, 0) << one.err;
        results.push_back(one.out);
      }
      EXPECT_EQ(target.err, "armorchance-cli: " + path +
                                " is a library: choose a vehicle with --vehicle NAME; the "
                                "vehicles are " +
                                (names.empty() ? "(none)" : names) + "\n");
    }

    // The objects as batch lines: a vehicle the file gives calculates as
    // --target does; a fault of an object is the file's fault.
    std::string input;
    for (const std::string& object : Objects(Contents(path))) input += object + "\n";
    const Outcome batch = Cli({"--batch", "--format", "json"}, input);
    const std::vector<std::string> lines = Lines(batch.out);
    ASSERT_EQ(lines.size(), v["batch"].size());
    std::size_t calculated = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const nlohmann::json& expected = v["batch"][i];
      if (expected.is_null()) {
        if (calculated < results.size()) {
          EXPECT_EQ(lines[i] + "\n", results[calculated]) << i;
        }
        ++calculated;
        continue;
      }
      const nlohmann::json line = nlohmann::json::parse(lines[i]);
      EXPECT_EQ(line.value("error", ""), expected.get<std::string>()) << i;
    }
  }
}

}  // namespace
}  // namespace armorchance::cli
