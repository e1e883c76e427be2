#pragma once
// The command line's options, read into the inputs of Calculate.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/options.h"
#include "cli/result_output.h"
#include "services/calculate.h"
#include "services/loadout.h"
#include "services/volley.h"

namespace armorchance::cli {

inline constexpr const char* kProgramName = "armorchance-cli";
inline constexpr int kExitLineFailed = 1;
inline constexpr int kExitUsage = 2;

// FROM..TO of --sweep or --hits, FROM <= TO.
struct WholeRange {
  int from = 0;
  int to = 0;
};

// A vehicle of the library that --matchups runs over.
struct MatchupVehicle {
  std::string name;
  Target target;
};

// What the options ask for. Every input not given keeps the window's start
// value.
struct CliRequest {
  // The one question asked; the fields below that belong to another mode
  // keep their defaults.
  Mode mode = Mode::kResult;
  Target target;
  bool breakdown = false;
  // The name of the vehicle the target was read from, if it has one.
  std::string vehicleName;
  // --sweep FROM..TO.
  std::optional<WholeRange> sweep;
  // --hits FROM..TO: the chance of at least one penetration in N hits.
  std::optional<WholeRange> hits;
  // The shell types of a sweep or of --hits, in the order asked; one for a
  // plain sweep.
  std::vector<int> sweepShells;
  // --matchups: each vehicle of the library against each shell of the
  // loadout, in the situation of the target's game and deflection.
  std::vector<MatchupVehicle> matchupVehicles;
  std::vector<LoadoutShell> loadout;
  // --volley: its lines, against the target.
  std::vector<VolleyLine> volley;
  OutputFormat format = OutputFormat::Text;
  bool quiet = false;  // no reading notes on stderr
  // --save-vehicle NAME: store the armor and kinds in the library instead;
  // --save-loadout NAME: store the loadout.
  std::optional<std::string> saveVehicle;
  std::optional<std::string> saveLoadout;
  bool replace = false;
  // The library a save writes: the default one for --save-vehicle, the one
  // of --target or else the default one for --save-loadout.
  std::filesystem::path library;
  // "PATH: vehicle 2 of the library ... is kept as stored": the entries of the
  // default library that were set aside, each a warning on stderr.
  std::vector<std::string> libraryNotes;
};

// "armorchance-cli: warning: TEXT" and a line break, as stderr shows a warning.
std::string WarningLine(std::string_view text);

// What to print before exiting at once: the usage, the version, or a usage
// error ("armorchance-cli: ..." on stderr, status 2).
struct CliExit {
  std::string out;
  std::string err;
  int status = 0;
};

std::variant<CliRequest, CliExit> ParseCommandLine(int argc, const char* const argv[]);

// A lone --help or --version: answered before the options are read, with
// the answer they give among others, since a script that checks for the
// program starts it so.
bool AnsweredFromArguments(int argc, const char* const argv[]);

}  // namespace armorchance::cli
