// The option table as the command line reads it: every option of every row
// is taken under each of its names, every conflict and need of the table is
// refused naming both options, and --batch refuses exactly the options that
// do not go with it. A new row needs a sample value here.

#include "cli/options.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/command_line.h"

namespace armorchance::cli {
namespace {

namespace fs = std::filesystem;

class OptionTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets a folder of its own, named by process id and test name, holding a
    // vehicles.json with a vehicle named Tiger and a tiger.json target file.
    dir_ = fs::temp_directory_path() /
           ("armorchance_options_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "armorchance");
    std::ofstream(dir_ / "armorchance" / "vehicles.json") << R"([{"name":"Tiger"}])";
    std::ofstream(dir_ / "tiger.json") << R"({"name":"Tiger","armor":{"10":"6"}})";
    // The old XDG_DATA_HOME is kept so TearDown can restore it, or unset it if there was none.
    const char* old = getenv("XDG_DATA_HOME");
    if (old) oldDataHome_ = old;
    setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    // A value each option takes, as a player would give it.
    samples_ = {{"--game", "tvk"},
                {"--shell", "heat"},
                {"--penetration", "9"},
                {"--armor", "10=5"},
                {"--kind", "10=round"},
                {"--sweep", "1..3"},
                {"--hits", "1..3"},
                {"--volley", "ap=8x2,heat=12"},
                {"--loadout", "ap=8,heat=12"},
                {"--target", (dir_ / "tiger.json").string()},
                {"--vehicle", "tiger"},
                {"--save-vehicle", "Panther"},
                {"--save-loadout", "75mm"},
                {"--format", "json"}};
  }

  void TearDown() override {
    if (oldDataHome_) {
      setenv("XDG_DATA_HOME", oldDataHome_->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    fs::remove_all(dir_);
  }

  // The option under `name` with its sample value; a switch given bare.
  std::vector<std::string> Arguments(const OptionRow& option, std::string_view name) {
    std::vector<std::string> args = {std::string(name)};
    // Options of flag, exit and switch form take no value and are given bare.
    if (option.form == OptionForm::kFlag || option.form == OptionForm::kExit ||
        option.form == OptionForm::kSwitch) {
      return args;
    }
    const auto sample = samples_.find(option.longName);
    if (sample == samples_.end()) {
      // A row with no sample fails the test rather than being tried bare, which would read as a
      // missing value.
      ADD_FAILURE() << "no sample value for " << option.longName << ": add one to samples_";
      return args;
    }
    args.push_back(sample->second);
    return args;
  }

  std::vector<std::string> Arguments(std::string_view longName) {
    // The row is found by its long name, and that name is also the one given.
    return Arguments(kOptions[FindOption(longName)], longName);
  }

  static std::variant<CliRequest, CliExit> Parse(
      const std::vector<std::vector<std::string>>& parts) {
    std::vector<std::string> words = {"armorchance-cli"};
    for (const auto& part : parts) words.insert(words.end(), part.begin(), part.end());
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  }

  // The usage error, or "" when the arguments were taken.
  static std::string Refusal(const std::variant<CliRequest, CliExit>& parsed) {
    const auto* exit = std::get_if<CliExit>(&parsed);
    // A request, or an exit with status 0, counts as taken.
    if (exit == nullptr || exit->status == 0) return "";
    // A refusal must be a usage error with nothing on standard output; an empty message is given a
    // text of its own so that "" still means taken.
    EXPECT_EQ(exit->status, kExitUsage);
    EXPECT_TRUE(exit->out.empty());
    return exit->err.empty() ? "(an empty message)" : exit->err;
  }

  fs::path dir_;
  std::optional<std::string> oldDataHome_;
  std::map<std::string_view, std::string> samples_;
};

TEST_F(OptionTableTest, EveryOptionIsTakenUnderEachOfItsNames) {
  for (const OptionRow& option : kOptions) {
    // An option that only goes with another is given with it.
    const std::vector<std::string> needed =
        option.needs.empty() ? std::vector<std::string>() : Arguments(option.needs);
    // An option with no short name is tried under its long name alone.
    for (std::string_view name : {option.shortName, option.longName}) {
      if (name.empty()) continue;
      EXPECT_EQ(Refusal(Parse({Arguments(option, name), needed})), "") << name;
    }
  }
}

TEST_F(OptionTableTest, EachConflictIsRefusedNamingBoth) {
  for (const OptionRow& option : kOptions) {
    for (const Conflict& conflict : option.conflicts) {
      std::vector<std::string> other = Arguments(conflict.option);
      // With onlyValue set, the conflict holds only for that value of the other option: the sample
      // value must first be taken, then the value is swapped for onlyValue and must be refused.
      // The sample must therefore differ from onlyValue.
      if (!conflict.onlyValue.empty()) {
        // Any other value goes with it.
        EXPECT_EQ(Refusal(Parse({Arguments(option, option.longName), other})), "")
            << option.longName << " with " << conflict.option << " " << other.back();
        other.back() = conflict.onlyValue;
      }
      const std::string refusal = Refusal(Parse({Arguments(option, option.longName), other}));
      // The message must name this option followed by a space, and the other option after "cannot
      // be combined with".
      EXPECT_NE(refusal.find(std::string(option.longName) + " "), std::string::npos) << refusal;
      EXPECT_NE(refusal.find("cannot be combined with " + std::string(conflict.option)),
                std::string::npos)
          << refusal;
    }
    if (!option.needs.empty()) {
      // The option is given alone, without the one it needs.
      const std::string refusal = Refusal(Parse({Arguments(option, option.longName)}));
      EXPECT_NE(refusal.find(std::string(option.longName) + " only goes with " +
                             std::string(option.needs)),
                std::string::npos)
          << refusal;
    }
  }
}

TEST_F(OptionTableTest, BatchRefusesExactlyTheOptionsThatDoNotGoWithIt) {
  for (const OptionRow& option : kOptions) {
    // --batch comes first, then the option with its sample value; a refusal must match the whole
    // message, newline included.
    const std::string refusal = Refusal(Parse({{"--batch"}, Arguments(option, option.longName)}));
    if (option.withBatch) {
      EXPECT_EQ(refusal, "") << option.longName;
    } else {
      EXPECT_EQ(refusal,
                "armorchance-cli: --batch reads every input from standard input and "
                "cannot be combined with " +
                    std::string(option.longName) + "\n");
    }
  }
}

}  // namespace
}  // namespace armorchance::cli
