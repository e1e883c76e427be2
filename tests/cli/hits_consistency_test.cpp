// What --hits, --compare and --matchups print, held against the inputs
// they stand for: on generated targets the chances and hits needed are the
// core's to the bit, for every shell type and both deflections, and a
// matchup is what Calculate gives for the vehicle's armor and kinds.

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "rules/choice_names.h"
#include "rules/choices.h"
#include "services/chance_result.h"
#include "services/hits.h"
#include "varied_lines.h"

namespace armorchance {
namespace {

using testing_support::VariedLine;

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Each line of what the program printed, read as JSON; the status too.
std::vector<nlohmann::json> RunJson(std::vector<std::string> args, int& status) {
  // The program name goes first as argv[0], and the JSON format options go after the caller's own,
  // so each output line parses as one JSON document.
  args.insert(args.begin(), "armorchance-cli");
  args.insert(args.end(), {"--format", "json", "-q"});
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  // The input stream is empty, so a command that reads standard input meets its end at once.
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  // The pointers in argv stay valid because args is not changed after they are taken.
  status = cli::RunCli(static_cast<int>(argv.size()), argv.data(), in, out, err);
  std::vector<nlohmann::json> lines;
  std::istringstream split(out.str());
  // A printed line that is not JSON makes parse throw, which fails the test.
  for (std::string line; std::getline(split, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// The options that give the target's game, deflection, penetration, armor
// and kinds.
std::vector<std::string> TargetArgs(const Target& in) {
  // The deflection is given as on or off and the penetration as the target's own text, so the
  // command line reads the same text the target was built from.
  std::vector<std::string> args = {"--game=" + std::string(*GameName(in.gameIndex)),
                                   std::string("--deflection=") + (in.deflection ? "on" : "off"),
                                   "--penetration=" + in.penetrationText};
  // One --armor and one --kind for each input row, both under the row's name; the kind is given by
  // its name for that row.
  for (int r = 0; r < kInputRows; ++r) {
    const std::size_t i = static_cast<std::size_t>(r);
    const std::string row(RowName(r));
    args.push_back("--armor=" + row + "=" + in.armorText[i]);
    args.push_back("--kind=" + row + "=" + std::string(*KindName(r, in.kindIndex[i])));
  }
  return args;
}

// The hits needed printed are the core's for the printed percent.
void ExpectHitsNeeded(const nlohmann::json& got, double percent) {
  // Entry t of the core's HitsNeeded goes with threshold kHitsThresholds[t], printed under that
  // threshold in decimal as the key, and null where the core gives no count.
  const HitsNeeded want = HitsNeededOf(percent);
  for (std::size_t t = 0; t < want.size(); ++t) {
    const nlohmann::json& hits = got[std::to_string(kHitsThresholds[t])];
    SCOPED_TRACE(std::to_string(percent) + "% for " + std::to_string(kHitsThresholds[t]) + "%");
    // ASSERT ends this call on a mismatch, so get<int> is never run on a null.
    ASSERT_EQ(hits.is_null(), !want[t].has_value());
    if (want[t]) EXPECT_EQ(hits.get<int>(), *want[t]);
  }
}

TEST(HitsConsistencyTest, HitsAreTheCoresToTheBit) {
  for (const VariedLine& line : testing_support::FullLines(12, 20261216)) {
    int status = -1;
    std::vector<std::string> args = TargetArgs(line.target);
    // The range asks for up to 1000 hits, yet the output must hold exactly kMaxHits lines, one for
    // each hit count from 1; "-s all" puts every shell type in each line's results.
    args.insert(args.end(), {"--hits", "1..1000", "-s", "all"});
    const std::vector<nlohmann::json> got = RunJson(args, status);
    ASSERT_EQ(status, 0) << line.json;
    ASSERT_EQ(got.size(), static_cast<std::size_t>(kMaxHits)) << line.json;
    for (int s = 0; s < kShellTypeCount; ++s) {
      // Only the shell type changes from the generated target; each shell's single-hit result is
      // worked out anew.
      Target in = line.target;
      in.shellTypeIndex = s;
      const ChanceResult result = CalculateOnFreshState(in);
      const std::string shell(*ShellName(s));
      for (int n = 1; n <= kMaxHits; ++n) {
        SCOPED_TRACE(line.json + ", " + shell + ", " + std::to_string(n) + " hits");
        // Line n-1 of the output holds n hits.
        const nlohmann::json& printed = got[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(printed["hits"], n);
        const nlohmann::json& cell = printed["results"][shell];
        // The n-hit chance comes from the single-hit result, and the printed percent must match it
        // bit for bit.
        const ChanceResult want = HitsChance(result, n);
        EXPECT_EQ(Bits(cell["percent"].get<double>()), Bits(want.percent));
        EXPECT_EQ(cell["result"], want.text);
      }
    }
  }
}

TEST(HitsConsistencyTest, CompareGivesTheSmallestHitsThatReachEachThreshold) {
  for (const VariedLine& line : testing_support::FullLines(40, 77)) {
    int status = -1;
    std::vector<std::string> args = TargetArgs(line.target);
    // Index 1 is the --deflection option, since TargetArgs puts the game first and the deflection
    // second; a change to that order must change this.
    args.erase(args.begin() + 1);  // --compare gives both deflections itself
    args.push_back("--compare");
    const std::vector<nlohmann::json> got = RunJson(args, status);
    ASSERT_EQ(status, 0) << line.json;
    // One row for each shell type.
    ASSERT_EQ(got.size(), static_cast<std::size_t>(kShellTypeCount));
    for (const nlohmann::json& row : got) {
      SCOPED_TRACE(line.json + ", " + row["shell"].get<std::string>());
      // Each row is checked against its own printed percents, so this test covers the hits-needed
      // step only; the percents are held to the core by the other tests.
      ExpectHitsNeeded(row["hits_needed"], row["percent"].get<double>());
      ExpectHitsNeeded(row["deflection_hits_needed"], row["deflection_percent"].get<double>());
    }
  }
}

// A library of generated vehicles, each with a game, shell and penetration
// of its own that a matchup does not read.
TEST(HitsConsistencyTest, MatchupsAreCalculateForEachVehiclesArmorAndKinds) {
  // Each vehicle is named V0, V1 and so on, so the output order can be checked against the
  // library's by name.
  const std::vector<VariedLine> vehicles = testing_support::FullLines(30, 4242);
  nlohmann::json library = nlohmann::json::array();
  for (std::size_t v = 0; v < vehicles.size(); ++v) {
    nlohmann::json object = nlohmann::json::parse(vehicles[v].json);
    object["name"] = "V" + std::to_string(v);
    library.push_back(object);
  }
  // The process id in the name keeps test processes run side by side from sharing one file.
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("armorchance_matchups_" + std::to_string(getpid()) + ".json");
  // The temporary stream is flushed and closed at the end of this statement, before the command
  // reads the file.
  std::ofstream(path) << library.dump();
  // Shell 0 at "8" appears twice, so at least two cells tie, and the best flag must be set on
  // both.
  const std::vector<LoadoutShell> loadout = {{0, "8"}, {6, "12"}, {3, "20"}, {0, "8"}, {5, "3r"}};
  std::string list;
  for (const LoadoutShell& shell : loadout) {
    list += (list.empty() ? "" : ",") + std::string(*ShellName(shell.shellTypeIndex)) + "=" +
            shell.penetrationText;
  }
  // Two game and deflection pairs; each game name must be one FindGame knows, or the dereference
  // below fails.
  for (const auto& [game, deflection] : {std::pair{"steelmarch", "off"}, std::pair{"tvk", "on"}}) {
    int status = -1;
    const std::vector<nlohmann::json> got =
        RunJson({"--matchups", "--target", path.string(), "--loadout", list,
                 std::string("--game=") + game, std::string("--deflection=") + deflection},
                status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(got.size(), vehicles.size());
    for (std::size_t v = 0; v < vehicles.size(); ++v) {
      SCOPED_TRACE(vehicles[v].json + " in " + game);
      EXPECT_EQ(got[v]["vehicle"], "V" + std::to_string(v));
      const nlohmann::json& cells = got[v]["cells"];
      ASSERT_EQ(cells.size(), loadout.size());
      std::vector<double> percents;
      for (std::size_t c = 0; c < loadout.size(); ++c) {
        // The target takes only the vehicle's armor and kinds; its game, deflection, shell and
        // penetration come from the command and the loadout cell.
        Target in;
        in.armorText = vehicles[v].target.armorText;
        in.kindIndex = vehicles[v].target.kindIndex;
        in.gameIndex = *FindGame(game);
        in.deflection = std::string_view(deflection) == "on";
        in.shellTypeIndex = loadout[c].shellTypeIndex;
        in.penetrationText = loadout[c].penetrationText;
        const ChanceResult want = CalculateOnFreshState(in);
        EXPECT_EQ(cells[c]["shell"], *ShellName(loadout[c].shellTypeIndex));
        EXPECT_EQ(cells[c]["penetration"], loadout[c].penetrationText);
        EXPECT_EQ(cells[c]["result"], want.text);
        EXPECT_EQ(Bits(cells[c]["percent"].get<double>()), Bits(want.percent));
        ExpectHitsNeeded(cells[c]["hits_needed"], want.percent);
        percents.push_back(want.percent);
      }
      // Every cell whose percent equals the highest, compared exactly, must be marked best, ties
      // included.
      const double best = *std::max_element(percents.begin(), percents.end());
      for (std::size_t c = 0; c < loadout.size(); ++c) {
        EXPECT_EQ(cells[c]["best"], percents[c] == best) << "cell " << c;
      }
    }
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace armorchance
