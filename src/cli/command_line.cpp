#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <climits>
#include <string_view>
#include <vector>

#include "cli/letter_case.h"
#include "cli/names.h"
#include "cli/text_escapes.h"
#include "cli/vehicle_file.h"
#include "rules/choices.h"
#include "services/start_values.h"
#include "services/sweep_penetration.h"

#ifndef ARMORCHANCE_VERSION
#define ARMORCHANCE_VERSION "unknown"
#endif

namespace armorchance::cli {
namespace {

constexpr std::string_view kOptionList =
    "-g, -s, -d, -p, -a, -k, --breakdown, --compare, --sweep, --target, --vehicle, "
    "--save-vehicle, --replace, --format, --batch, -q, -h, --version";

// What --deflection=VALUE accepts, as pairs of on and off.
constexpr std::pair<std::string_view, bool> kSwitchWords[] = {
    {"on", true},  {"off", false}, {"true", true}, {"false", false},
    {"yes", true}, {"no", false},  {"1", true},    {"0", false}};

// Names of the core's choices as the help and the messages write them, in
// lower case, by item index.
std::string Shell(int index) { return Lowered(kShellTypeNames[static_cast<std::size_t>(index)]); }
std::string Game(int index) { return Lowered(kGameNames[static_cast<std::size_t>(index)]); }
std::string Kind(int index) {
  return std::string(kHitRowKindNames[static_cast<std::size_t>(index)]);
}

// A comma list of shells, as -s takes it with --sweep.
std::string ShellListExample() { return Shell(0) + "," + Shell(3) + "," + Shell(6); }

CliExit Usage(std::string_view message) {
  return CliExit{{}, std::string(kProgramName) + ": " + std::string(message) + "\n", kExitUsage};
}

// The option values as CLI11 leaves them, before any is checked.
struct RawOptions {
  std::string game, shell, penetration, sweep, format, deflection, target, vehicle, saveVehicle;
  std::vector<std::string> armor, kind;
  bool breakdown = false, compare = false, batch = false, replace = false, quiet = false,
       help = false, version = false;
  // The options that were given, by their long names.
  std::vector<std::string> given;
  std::vector<std::string> extras;
};

bool Given(const RawOptions& raw, std::string_view name) {
  for (const std::string& g : raw.given) {
    if (g == name) return true;
  }
  return false;
}

std::optional<std::string> ReadRaw(int argc, const char* const argv[], RawOptions& raw) {
  CLI::App app;
  app.set_help_flag();  // --help is ours, so that its text and status are too
  app.allow_extras();   // unknown arguments are named by our own message
  const auto last = CLI::MultiOptionPolicy::TakeLast;
  std::vector<CLI::Option*> options = {
      app.add_option("-g,--game", raw.game)->multi_option_policy(last),
      app.add_option("-s,--shell", raw.shell)->multi_option_policy(last),
      // A flag that may take a value: -d is on, --deflection=off is off.
      app.add_flag("-d,--deflection{on}", raw.deflection)->multi_option_policy(last),
      app.add_option("-p,--penetration", raw.penetration)->multi_option_policy(last),
      app.add_option("-a,--armor", raw.armor)->allow_extra_args(false),
      app.add_option("-k,--kind", raw.kind)->allow_extra_args(false),
      app.add_flag("--breakdown", raw.breakdown),
      app.add_flag("--compare", raw.compare),
      app.add_option("--sweep", raw.sweep)->multi_option_policy(last),
      app.add_option("--target", raw.target)->multi_option_policy(last),
      app.add_option("--vehicle", raw.vehicle)->multi_option_policy(last),
      app.add_option("--save-vehicle", raw.saveVehicle)->multi_option_policy(last),
      app.add_flag("--replace", raw.replace),
      app.add_flag("-q,--quiet", raw.quiet),
      app.add_option("--format", raw.format)->multi_option_policy(last),
      app.add_flag("--batch", raw.batch),
      app.add_flag("-h,--help", raw.help),
      app.add_flag("--version", raw.version),
  };
  try {
    // CLI11 wants the program name first, as argv has it.
    app.parse(argc, argv);
  } catch (const CLI::ArgumentMismatch& e) {
    // Only an option at the very end goes without its value: CLI11 names it
    // before a colon.
    const std::string what = e.what();
    return what.substr(0, what.find(':')) + " needs a value; see --help";
  } catch (const CLI::ParseError& e) {
    return std::string(e.what());
  }
  for (const CLI::Option* option : options) {
    if (option->count() > 0) raw.given.push_back(option->get_name());
  }
  raw.extras = app.remaining();
  return std::nullopt;
}

// An argument that no option took. Looked at after the values, since an
// option takes the next argument whatever it is: in -s -p 5, -s takes "-p".
std::optional<CliExit> CheckExtras(const RawOptions& raw) {
  // "--" only ends the options, and there is nothing to come after them.
  const auto it = std::find_if(raw.extras.begin(), raw.extras.end(),
                               [](const std::string& extra) { return extra != "--"; });
  if (it == raw.extras.end()) return std::nullopt;
  const std::string& extra = *it;
  if (extra.size() > 1 && extra[0] == '-') {
    return Usage("unknown option " + JsonQuoted(extra) + "; the options are " +
                 std::string(kOptionList));
  }
  return Usage("unexpected argument " + JsonQuoted(extra) +
               "; every input is given by an option, and -a and -k take one ROW=VALUE each");
}

// ROW=VALUE, split at the first "=": an armor text may hold more of them.
struct RowValue {
  int row = 0;
  std::string value;
};

std::variant<RowValue, CliExit> ReadRowValue(const std::string& arg, std::string_view option,
                                             std::string_view example) {
  const std::size_t eq = arg.find('=');
  if (eq == std::string::npos) {
    return Usage(JsonQuoted(arg) + " for " + std::string(option) + " is not ROW=" +
                 (option == "--armor" ? "TEXT" : "KIND") + ", as in " + std::string(example));
  }
  const std::string rowName = arg.substr(0, eq);
  const std::optional<int> row = FindRow(rowName);
  if (!row) {
    return Usage("unknown row " + JsonQuoted(rowName) + " in " + std::string(option) + " " +
                 JsonQuoted(arg) + "; the rows are " + RowList());
  }
  return RowValue{*row, arg.substr(eq + 1)};
}

// The value of the word `text` names in a small table, in any letter case.
template <typename T, std::size_t N>
std::optional<T> FindWord(const std::pair<std::string_view, T> (&words)[N],
                          const std::string& text) {
  const std::string lower = Lowered(text);
  for (const auto& [word, value] : words) {
    if (lower == word) return value;
  }
  return std::nullopt;
}

std::optional<CliExit> ReadFormat(const std::string& text, OutputFormat& format) {
  static constexpr std::pair<std::string_view, OutputFormat> kFormats[] = {
      {"text", OutputFormat::Text}, {"csv", OutputFormat::Csv}, {"json", OutputFormat::Json}};
  if (const std::optional<OutputFormat> found = FindWord(kFormats, text)) {
    format = *found;
    return std::nullopt;
  }
  return Usage("unknown format " + JsonQuoted(text) +
               " for --format; the formats are text, csv, json");
}

// The inputs of one calculation: game, shell type, penetration, rows.
std::optional<CliExit> ReadInputs(const RawOptions& raw, Target& in) {
  if (Given(raw, "--game")) {
    const std::optional<int> game = FindGame(raw.game);
    if (!game) {
      return Usage("unknown game " + JsonQuoted(raw.game) + " for --game; the games are " +
                   GameList());
    }
    in.gameIndex = *game;
  }
  if (Given(raw, "--penetration")) in.penetrationText = raw.penetration;

  for (const std::string& arg : raw.armor) {
    auto read = ReadRowValue(arg, "--armor", "10=5/5r");
    if (auto* error = std::get_if<CliExit>(&read)) return *error;
    const RowValue& rv = std::get<RowValue>(read);
    in.armorText[static_cast<std::size_t>(rv.row)] = rv.value;
  }
  for (const std::string& arg : raw.kind) {
    auto read = ReadRowValue(arg, "--kind", "9=sloped");
    if (auto* error = std::get_if<CliExit>(&read)) return *error;
    const RowValue& rv = std::get<RowValue>(read);
    const std::optional<int> kind = FindKind(rv.row, rv.value);
    if (!kind) {
      return Usage("unknown kind " + JsonQuoted(rv.value) + " for row " +
                   JsonQuoted(RowName(rv.row)) + " in --kind; the kinds are " + KindList(rv.row));
    }
    in.kindIndex[static_cast<std::size_t>(rv.row)] = *kind;
  }
  return std::nullopt;
}

// FROM..TO: whole numbers in the int range, FROM <= TO, at most
// kMaxSweepPoints of them.
std::variant<PenetrationSweep, CliExit> ReadSweep(const std::string& text) {
  const std::string bad = "bad range " + JsonQuoted(text) + " for --sweep: ";
  const auto readWhole = [](std::string_view digits, long long& value) {
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, value);
    return !digits.empty() && result.ec == std::errc{} && result.ptr == end && value >= INT_MIN &&
           value <= INT_MAX;
  };
  const std::string_view sweep(text);
  const std::size_t dots = sweep.find("..");
  long long from = 0;
  long long to = 0;
  if (dots == std::string_view::npos || !readWhole(sweep.substr(0, dots), from) ||
      !readWhole(sweep.substr(dots + 2), to)) {
    return Usage(bad + "write FROM..TO with whole numbers from " + std::to_string(INT_MIN) +
                 " to " + std::to_string(INT_MAX) + ", as in 1..40");
  }
  if (from > to) return Usage(bad + "FROM is above TO");
  if (to - from + 1 > kMaxSweepPoints) {
    return Usage(bad + std::to_string(to - from + 1) + " values, at most " +
                 std::to_string(kMaxSweepPoints));
  }
  return PenetrationSweep{static_cast<int>(from), static_cast<int>(to)};
}

// -s NAME, -s all or -s NAME,NAME,...: the shell types in the order given.
std::variant<std::vector<int>, CliExit> ReadShells(const std::string& text) {
  std::vector<int> shells;
  if (SameIgnoringCase(text, "all")) {
    for (int s = 0; s < kShellTypeCount; ++s) shells.push_back(s);
    return shells;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string name = text.substr(start, comma == std::string::npos ? comma : comma - start);
    const std::optional<int> shell = FindShell(name);
    if (!shell) {
      return Usage("unknown shell " + JsonQuoted(name) + " for --shell; the shells are " +
                   ShellList() + ", or all, or a comma list such as " + ShellListExample());
    }
    shells.push_back(*shell);
    if (comma == std::string::npos) return shells;
    start = comma + 1;
  }
}

std::optional<CliExit> ReadDeflection(const std::string& text, bool& deflection) {
  if (const std::optional<bool> found = FindWord(kSwitchWords, text)) {
    deflection = *found;
    return std::nullopt;
  }
  return Usage("unknown value " + JsonQuoted(text) +
               " for --deflection; the values are on, off, true, false, yes, no, 1, 0");
}

// The inputs of --target FILE (the vehicle named by --vehicle when the file
// is a library), or of --vehicle NAME in the default library.
std::optional<CliExit> ReadTarget(const RawOptions& raw, Target& target) {
  std::filesystem::path path;
  if (Given(raw, "--target")) {
    path = raw.target;
  } else if (std::optional<std::filesystem::path> library = DefaultLibraryPath()) {
    path = *library;
  } else {
    return Usage(
        "--vehicle without --target reads the default library, but neither "
        "XDG_DATA_HOME nor HOME is set");
  }
  std::variant<VehicleFile, VehicleFileError> read = ReadVehicleFile(path);
  if (auto* error = std::get_if<VehicleFileError>(&read)) return Usage(error->message);
  const VehicleFile& file = std::get<VehicleFile>(read);
  const Vehicle* vehicle = nullptr;
  if (Given(raw, "--vehicle")) {
    vehicle = FindVehicle(file, raw.vehicle);
    if (vehicle == nullptr) {
      return Usage(path.string() + ": no vehicle named " + JsonQuoted(raw.vehicle) +
                   "; the vehicles are " + VehicleNames(file));
    }
  } else if (file.library) {
    return Usage(path.string() +
                 " is a library: choose a vehicle with --vehicle NAME; the "
                 "vehicles are " +
                 VehicleNames(file));
  } else {
    vehicle = &file.vehicles.front();
  }
  target = vehicle->target;
  return std::nullopt;
}

}  // namespace

std::variant<CliRequest, CliExit> ParseCommandLine(int argc, const char* const argv[]) {
  RawOptions raw;
  if (std::optional<std::string> error = ReadRaw(argc, argv, raw)) return Usage(*error);
  if (raw.help) return CliExit{UsageText(), {}, 0};
  if (raw.version) {
    return CliExit{std::string(kProgramName) + " " + ARMORCHANCE_VERSION + "\n", {}, 0};
  }

  CliRequest request;
  request.target = StartInputs();
  request.breakdown = raw.breakdown;
  request.compare = raw.compare;
  request.batch = raw.batch;
  request.quiet = raw.quiet;
  request.replace = raw.replace;
  if (Given(raw, "--format")) {
    if (std::optional<CliExit> error = ReadFormat(raw.format, request.format)) return *error;
  }

  if (raw.batch) {
    for (std::string_view name :
         {"--game", "--shell", "--deflection", "--penetration", "--armor", "--kind", "--breakdown",
          "--compare", "--sweep", "--target", "--vehicle", "--save-vehicle", "--replace"}) {
      if (Given(raw, name)) {
        return Usage("--batch reads every input from standard input and cannot be combined with " +
                     std::string(name));
      }
    }
    if (std::optional<CliExit> extra = CheckExtras(raw)) return *extra;
    return request;
  }

  // The file's inputs first, then the options over them.
  if (Given(raw, "--target") || Given(raw, "--vehicle")) {
    if (std::optional<CliExit> error = ReadTarget(raw, request.target)) return *error;
  }
  if (Given(raw, "--deflection")) {
    if (std::optional<CliExit> error = ReadDeflection(raw.deflection, request.target.deflection)) {
      return *error;
    }
  }
  if (std::optional<CliExit> error = ReadInputs(raw, request.target)) return *error;
  request.sweepShells = {request.target.shellTypeIndex};
  if (Given(raw, "--shell")) {
    auto shells = ReadShells(raw.shell);
    if (auto* error = std::get_if<CliExit>(&shells)) return *error;
    request.sweepShells = std::get<std::vector<int>>(shells);
    request.target.shellTypeIndex = request.sweepShells.front();
  }
  if (Given(raw, "--sweep")) {
    auto sweep = ReadSweep(raw.sweep);
    if (auto* error = std::get_if<CliExit>(&sweep)) return *error;
    if (Given(raw, "--penetration")) {
      return Usage("--sweep sets the penetration and cannot be combined with --penetration");
    }
    request.sweep = std::get<PenetrationSweep>(sweep);
  } else if (request.sweepShells.size() > 1) {
    return Usage(
        "several shells for --shell need --sweep FROM..TO; --compare shows every "
        "shell type at one penetration");
  }
  if (raw.breakdown) {
    if (request.format == OutputFormat::Csv) {
      return Usage(
          "--breakdown is a table of the text format or rows with their weights in "
          "json, and cannot be combined with --format csv");
    }
    if (request.sweep) return Usage("--breakdown cannot be combined with --sweep");
  }
  if (raw.compare) {
    for (std::string_view name : {"--shell", "--deflection", "--sweep", "--breakdown"}) {
      if (Given(raw, name)) {
        return Usage(
            "--compare shows every shell type without and with deflection and cannot "
            "be combined with " +
            std::string(name));
      }
    }
  }
  if (raw.replace && !Given(raw, "--save-vehicle")) {
    return Usage("--replace only goes with --save-vehicle NAME");
  }
  if (Given(raw, "--save-vehicle")) {
    if (raw.saveVehicle.empty()) return Usage("--save-vehicle needs a name that is not empty");
    for (std::string_view name : {"--compare", "--sweep", "--breakdown", "--format"}) {
      if (Given(raw, name)) {
        return Usage(
            "--save-vehicle stores the armor and prints no result, and cannot be "
            "combined with " +
            std::string(name));
      }
    }
    std::optional<std::filesystem::path> library = DefaultLibraryPath();
    if (!library) {
      return Usage(
          "--save-vehicle writes the default library, but neither XDG_DATA_HOME nor "
          "HOME is set");
    }
    request.saveVehicle = raw.saveVehicle;
    request.library = *library;
  }
  if (std::optional<CliExit> extra = CheckExtras(raw)) return *extra;
  return request;
}

namespace {

constexpr std::size_t kHelpWidth = 79;
constexpr std::size_t kDescriptionColumn = 26;

// "a, b or c"
template <typename Names, typename Spell>
std::string Alternatives(const Names& names, Spell spell) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
    out += spell(names[i]);
  }
  return out;
}

std::string AsIs(std::string_view name) { return std::string(name); }

// Words filled into lines of the help's width, each line starting at
// `indent` (the first after `lead`, which is padded to the indent).
void AppendWrapped(std::string& out, std::string lead, std::string_view text, std::size_t indent) {
  std::string line = std::move(lead);
  if (line.size() < indent) line.append(indent - line.size(), ' ');
  bool empty = true;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    if (!empty && line.size() + 1 + word.size() > kHelpWidth) {
      out += line + "\n";
      line.assign(indent, ' ');
      empty = true;
    }
    if (!empty) line.push_back(' ');
    line += word;
    empty = false;
  }
  out += line + "\n";
}

void AppendOption(std::string& out, std::string_view flags, std::string_view text) {
  std::string lead = "  " + std::string(flags);
  if (lead.size() + 2 > kDescriptionColumn) {
    out += lead + "\n";
    lead.clear();
  }
  AppendWrapped(out, lead, text, kDescriptionColumn);
}

// The start values as -a and -k would give them: 10=5 round, 9=5/5r normal...
std::string StartValuesText() {
  const Target start = StartInputs();
  std::string out =
      "Start values: " + std::string(kGameNames[static_cast<std::size_t>(start.gameIndex)]) + ", " +
      std::string(kShellTypeNames[static_cast<std::size_t>(start.shellTypeIndex)]) +
      ", deflection off, penetration " + start.penetrationText + "; rows";
  for (int r = 0; r < kInputRows; ++r) {
    const std::size_t i = static_cast<std::size_t>(r);
    out += std::string(r == 0 ? " " : ", ") + std::string(RowName(r)) + "=" + start.armorText[i] +
           " " + std::string(KindName(r, start.kindIndex[i]).value_or("?"));
  }
  return out + ".";
}

}  // namespace

std::string UsageText() {
  const std::string program = kProgramName;
  const std::string games = Alternatives(kGameNames, [](std::string_view n) { return Lowered(n); });
  const std::string shells = Alternatives(kShellTypeNames, AsIs);
  const std::string kinds = Alternatives(kHitRowKindNames, AsIs);
  const std::string cupolaKinds = Alternatives(kCupolaKindNames, AsIs);
  const Target start = StartInputs();
  std::string switchWords;
  for (const auto& [word, on] : kSwitchWords) {
    switchWords += (switchWords.empty() ? "" : on ? ", " : "/") + std::string(word);
  }

  std::string out =
      "Usage: " + program + " [options]\n       " + program + " --batch [--format F] < lines\n\n";
  AppendWrapped(out, "",
                "Works out the chance that a hit penetrates, as the window's \"Calculate\" does, "
                "and prints the result as the window shows it (27.1%). Every input that is not "
                "given keeps the window's start value.",
                0);
  out += "\nOptions:\n";
  AppendOption(out, "-g, --game NAME", games + ", any letter case [" + Game(start.gameIndex) + "]");
  AppendOption(out, "-s, --shell NAME",
               shells + ", any letter case [" +
                   std::string(kShellTypeNames[static_cast<std::size_t>(start.shellTypeIndex)]) +
                   "]; with --sweep also all, or a comma list such as " + ShellListExample());
  AppendOption(out, "-d, --deflection",
               "count with deflection [off]; --deflection=V sets it, V one of " + switchWords);
  AppendOption(out, "-p, --penetration TEXT",
               "the text of the penetration box [" + start.penetrationText + "]");
  AppendOption(out, "-a, --armor ROW=TEXT",
               "one row's armor text; ROW is " + RowList() + "; repeatable");
  AppendOption(out, "-k, --kind ROW=KIND",
               "one row's armor kind: " + kinds + " (cupola: " + cupolaKinds + "); repeatable");
  AppendOption(out, "    --breakdown",
               "show each row's chance and how the rows were combined (in json: each row's "
               "weight)");
  AppendOption(out, "    --compare",
               "every shell type without and with deflection; * marks the best of a column, "
               "ties all best");
  AppendOption(out, "    --sweep FROM..TO",
               "one result for each whole penetration from FROM to TO (FROM <= TO, negatives "
               "allowed, at most " +
                   std::to_string(kMaxSweepPoints) + " values)");
  AppendOption(out, "    --target FILE",
               "take the inputs from a vehicle file; options given as well win over it");
  AppendOption(out, "    --vehicle NAME",
               "the vehicle of that name (any letter case) in the library given by --target, "
               "or else in the default library");
  AppendOption(out, "    --save-vehicle NAME",
               "store the armor and kinds in the default library under NAME, printing no "
               "result");
  AppendOption(out, "    --replace", "let --save-vehicle replace a vehicle of the same name");
  AppendOption(out, "    --format F",
               "text (default), csv, or json (JSON lines: one object per result)");
  AppendOption(out, "    --batch",
               "read calculations from standard input, one JSON object per line");
  AppendOption(out, "-q, --quiet", "no notes on stderr about how an entry was read");
  AppendOption(out, "-h, --help", "this text");
  AppendOption(out, "    --version", "name and version");
  out += "\n";
  AppendWrapped(out, "", StartValuesText(), 0);
  out += "\n";
  AppendWrapped(out, "",
                "Where the rules read an entry otherwise than it was typed (\"5.5\" is read as "
                "0, a leading blank empties the entry), a note says so on stderr; the result "
                "stays the rules' result.",
                0);
  out += "\n";
  AppendWrapped(out, "",
                "Batch lines take the keys \"game\", \"shell\", \"deflection\" (true or "
                "false), \"penetration\" (a string or a whole number), \"armor\" (an object "
                "from row to string or whole number) and \"kind\" (from row to kind); a game, "
                "shell or kind may also be the window's raw item index, any int. Each line "
                "gives one output line, a blank line an empty one; a line that fails gives an "
                "error line, and the exit status is then 1.",
                0);
  out += "\n";
  AppendWrapped(out, "",
                "A vehicle file holds one such object with a \"name\", or a library: an array "
                "of them, each named, names unique in any letter case. The default library is "
                "$XDG_DATA_HOME/armorchance/vehicles.json (~/.local/share/armorchance/ when "
                "XDG_DATA_HOME is unset).",
                0);
  out += "\nExamples:\n";
  for (const std::string& example :
       {program + " -s " + Shell(2) + " -p 10",
        program + " -g " + Game(1) + " -d -a 10=9+3 -k 10=" + Kind(1) + " --breakdown",
        program + " --compare -p 12", program + " --sweep 1..40 -s all --format csv",
        program + " --save-vehicle Tiger -a 10=10/5r -a cupola=6",
        program + " --vehicle tiger --compare",
        "echo '{\"shell\":\"" + std::string(kShellTypeNames[6]) +
            "\",\"armor\":{\"cupola\":\"6\"}}' | " + program + " --batch"}) {
    out += "  " + example + "\n";
  }
  return out;
}

}  // namespace armorchance::cli
