// Vehicle files and the library: what is read, what is refused with the
// place named, and that a failed save leaves the old library as it was.

#include "cli/vehicle_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "cli/file_access.h"
#include "cli/library_save.h"
#include "services/start_values.h"

namespace armorchance::cli {
namespace {

namespace fs = std::filesystem;

// Parses under the name "v.json", so a message begins "v.json:line:column". A text that parses
// returns "(read)", which matches no expected message.
std::string Error(std::string_view text) {
  auto read = ParseVehicleFile(text, "v.json");
  const auto* error = std::get_if<VehicleFileError>(&read);
  return error ? error->message : "(read)";
}

TEST(VehicleFileTest, ReadsOneVehicleOrALibrary) {
  auto one = ParseVehicleFile(
      R"({"name":"Tiger","armor":{"10":"10/5r","9":8},"kind":{"9":"round"},"shell":"heat"})",
      "v.json");
  ASSERT_TRUE(std::holds_alternative<VehicleFile>(one));
  const VehicleFile& file = std::get<VehicleFile>(one);
  EXPECT_FALSE(file.library);
  ASSERT_EQ(file.vehicles.size(), 1u);
  EXPECT_EQ(file.vehicles[0].name, "Tiger");
  EXPECT_EQ(file.vehicles[0].target.armorText[0], "10/5r");
  EXPECT_EQ(file.vehicles[0].target.armorText[1], "8");  // an integer as its digits
  // "round" in row "9", which is position 1 of the tables, reads as kind index 2.
  EXPECT_EQ(file.vehicles[0].target.kindIndex[1], 2);
  // The shell name "heat" reads as index 6.
  EXPECT_EQ(file.vehicles[0].target.shellTypeIndex, 6);

  auto library = ParseVehicleFile("[{\"name\":\"a\"},\n {\"name\":\"Panther\"}]", "v.json");
  ASSERT_TRUE(std::holds_alternative<VehicleFile>(library));
  // FindVehicle matches a whole name in any letter case, so "Panthe" finds nothing.
  EXPECT_NE(FindVehicle(std::get<VehicleFile>(library), "PANTHER"), nullptr);
  EXPECT_NE(FindVehicle(std::get<VehicleFile>(library), "pAnThEr"), nullptr);
  EXPECT_EQ(FindVehicle(std::get<VehicleFile>(library), "Panthe"), nullptr);
}

// Columns count from 1. In the repeated-row case, column 20 is the opening quote of the second
// "10".
TEST(VehicleFileTest, RefusesWithThePlaceNamed) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"[{\"name\":\"a\"},\n {\"name\":\"A\"}]",
       "v.json:2:10: the name \"A\" is given twice (names are the same in any letter case or "
       "form)"},
      {"[{\"armor\":{}}]", "v.json:1:2: vehicle 1 of the library has no \"name\""},
      {"{\"name\":\"a\",\n\"name\":\"b\"}", "v.json:2:1: key \"name\" is given twice"},
      {"{\"armor\":{\"10\":\"5\",\"10\":\"6\"}}",
       "v.json:1:20: row \"10\" is given twice in \"armor\""},
      {"{\"penetration\":1e2}",
       "v.json:1:16: \"penetration\" must be a string or a whole number, not 1e2: a fraction or "
       "an exponent has no one text"},
      {"{\"armor\":\n  {\"10\": 5,}}", "v.json:2:12: not valid JSON"},
      {"[1]", "v.json:1:2: vehicle 1 of the library is not a JSON object"},
      {"\"x\"",
       "v.json:1:1: holds neither a vehicle (a JSON object) nor a library (an array of vehicles, "
       "or an object of \"vehicles\" and \"loadouts\")"},
      {"{} {}", "v.json:1:4: not valid JSON"},
  };
  // Streaming the input names the failing case in the test output.
  for (const auto& c : cases) EXPECT_EQ(Error(c.text), c.message) << c.text;
}

class ReplaceFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The random seed and test name keep each test's folder apart from other runs and tests.
    // remove_all before creating it clears anything left from an earlier run.
    dir_ = fs::temp_directory_path() /
           ("armorchance_replace_" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = dir_ / "vehicles.json";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Contents() const {
    std::ifstream in(path_);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Counts only the entries directly in the folder, without descending.
  std::size_t FilesInDir() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  fs::path dir_;
  fs::path path_;
};

TEST_F(ReplaceFileTest, AFailedWriteLeavesTheOldLibraryIntact) {
  const std::string old = "[\n  {\"name\":\"old\"}\n]\n";
  // An empty string from ReplaceFile means the file was written.
  ASSERT_EQ(ReplaceFile(path_, old, "lib"), "");
  // Half the new library reaches the disk, then the disk is full.
  const WriteAll failHalfway = [](int fd, std::string_view data) {
    WriteAllToFd(fd, data.substr(0, data.size() / 2));
    errno = ENOSPC;
    return false;
  };
  const std::string error = ReplaceFile(path_, std::string(4096, 'x'), "the library", failHalfway);
  EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
  // rfind at position 0 checks that the message starts with the label passed in, not with the new
  // file's name.
  EXPECT_EQ(error.rfind("the library: ", 0), 0u) << error;  // the library, not the new file
  EXPECT_NE(error.find("the old file is unchanged"), std::string::npos) << error;
  EXPECT_EQ(Contents(), old);
  EXPECT_EQ(FilesInDir(), 1u);  // no half-written file left beside it
}

TEST_F(ReplaceFileTest, ReplacesAndCreatesTheFolder) {
  const fs::path nested = dir_ / "a" / "b" / "vehicles.json";
  // The missing folders "a" and "b" are created before the file.
  EXPECT_EQ(ReplaceFile(nested, "[]\n", "lib"), "");
  EXPECT_TRUE(fs::exists(nested));
  ASSERT_EQ(ReplaceFile(path_, "one", "lib"), "");
  ASSERT_EQ(ReplaceFile(path_, "two", "lib"), "");
  EXPECT_EQ(Contents(), "two");
}

// A save killed as it writes, syncs or renames leaves its new file; the
// next save removes each such file and no other.
TEST_F(ReplaceFileTest, KilledSavesLeaveNoNewFileAfterTheNextSave) {
  const std::string old = "[\n  {\"name\":\"old\"}\n]\n";
  ASSERT_EQ(ReplaceFile(path_, old, "lib"), "");
  // Both files begin with the library's name, so the next save must tell its own leftovers from
  // them and keep these.
  const fs::path others[] = {dir_ / "vehicles.json.backup", dir_ / "vehicles.json.abcdef"};
  for (const fs::path& other : others) std::ofstream(other) << "keep";
  const struct {
    SaveStep step;
    bool halfWritten;
  } kills[] = {{SaveStep::kWrite, true}, {SaveStep::kSync, false}, {SaveStep::kRename, false}};
  for (const auto& kill : kills) {
    // Each kill runs in a child, so SIGKILL ends only the child and the parent can inspect the
    // folder.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const WriteAll halfThenDie = [](int fd, std::string_view data) {
        WriteAllToFd(fd, data.substr(0, data.size() / 2));
        std::raise(SIGKILL);
        return false;
      };
      // For kWrite the kill happens inside the write hook, so the step hook raises only for the
      // sync and rename kills.
      ReplaceFile(path_, std::string(1 << 16, 'x'), "lib",
                  kill.halfWritten ? halfThenDie : WriteAll(WriteAllToFd), [&](SaveStep s) {
                    if (s == kill.step && !kill.halfWritten) std::raise(SIGKILL);
                  });
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must have died by the signal rather than reach _exit.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Contents(), old);
  }
  EXPECT_EQ(FilesInDir(), 6u);  // the library, the two others and three new files
  CliRequest save;
  save.saveVehicle = "next";
  save.target = StartInputs();
  save.library = path_;
  std::ostringstream err;
  // SaveToLibrary returns 0 on success; err is shown if it does not.
  ASSERT_EQ(SaveToLibrary(save, err), 0) << err.str();
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir_)) left.insert(entry.path().filename());
  // After the save, the lock file stays beside the library, the three leftover new files are gone,
  // and both other files remain.
  EXPECT_EQ(left, (std::set<std::string>{"vehicles.json", "vehicles.json.lock",
                                         "vehicles.json.backup", "vehicles.json.abcdef"}));
  EXPECT_NE(Contents().find("\"next\""), std::string::npos);
}

// A save that another save keeps waiting the whole wait says so and how to
// retry; the lock is flock's, so a second open in this process is refused as
// another's would be.
TEST_F(ReplaceFileTest, AWaitBehindAnotherSaveSaysHowToRetry) {
  std::string why;
  // A zero wait makes Take fail at once when the lock is held. The failure text goes to why, and
  // held keeps the lock until the test ends.
  const std::optional<FileLock> held = FileLock::Take(path_, std::chrono::milliseconds(0), &why);
  ASSERT_TRUE(held) << why;
  EXPECT_FALSE(FileLock::Take(path_, std::chrono::milliseconds(0), &why));
  EXPECT_NE(why.find("another save held its lock "), std::string::npos) << why;
  EXPECT_NE(why.find("run the command again once it is done"), std::string::npos) << why;
}

// A library's path is shown with its controls escaped in each save message.
TEST_F(ReplaceFileTest, ASaveMessageEscapesTheControlsOfAPath) {
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {
      {"plain.json", "plain.json: \"x\" was not saved"},
      {"\xE2\x80\xAEnosj.exe", "\\u202enosj.exe\": \"x\" was not saved"},
      {"c1\xC2\x9B"
       "31m.json",
       "c1\\u009b31m.json\": \"x\" was not saved"},
      {"isolate\xE2\x81\xA6.json", "isolate\\u2066.json\": \"x\" was not saved"},
      {"esc\x1B[2J.json", "esc\\u001b[2J.json\": \"x\" was not saved"},
  };
  for (const auto& c : cases) {
    const fs::path library = dir_ / c.name;
    ASSERT_EQ(ReplaceFile(library, "[]\n", "lib"), "");
    // Dropping write permission makes the save fail with a message that names the library's path.
    fs::permissions(library, fs::perms::owner_read | fs::perms::group_read);
    CliRequest save;
    save.saveVehicle = "x";
    save.target = StartInputs();
    save.library = library;
    std::ostringstream err;
    EXPECT_NE(SaveToLibrary(save, err), 0);
    EXPECT_NE(err.str().find(c.shown), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("the library is read-only"), std::string::npos) << err.str();
    // None of these raw byte sequences may reach the message unescaped.
    for (const char* raw : {"\xE2\x80\xAE", "\xC2\x9B", "\xE2\x81\xA6", "\x1B"}) {
      EXPECT_EQ(err.str().find(raw), std::string::npos) << c.shown;
    }
  }
}

}  // namespace
}  // namespace armorchance::cli
