#include "cli/command_line.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string_view>
#include <vector>

#include "cli/default_library.h"
#include "cli/file_access.h"
#include "cli/given_options.h"
#include "cli/options.h"
#include "cli/path_text.h"
#include "cli/shell_list_example.h"
#include "cli/usage_text.h"
#include "cli/vehicle_file.h"
#include "rules/choice_names.h"
#include "rules/choices.h"
#include "services/hits.h"
#include "services/start_values.h"
#include "services/sweep_penetration.h"
#include "text/json_string.h"
#include "text/letter_case.h"
#include "text/shown_text.h"
#include "text/utf8.h"
#include "vehicles/vehicle_names.h"
#include "vehicles/vehicle_writer.h"

#ifndef ARMORCHANCE_VERSION
#define ARMORCHANCE_VERSION "unknown"
#endif

namespace armorchance::cli {
namespace {

CliExit Usage(std::string_view message) {
  return CliExit{{}, std::string(kProgramName) + ": " + std::string(message) + "\n", kExitUsage};
}

// An option that `uses` ("--save-vehicle writes") the default library where
// no place for it is set.
CliExit NoDefaultLibrary(std::string_view uses) {
  return Usage(std::string(uses) + " the default library, but " + std::string(kNoDefaultLibrary));
}

// The words of a small table, as a message lists them: "a, b, c".
template <typename T, std::size_t N>
std::string WordList(const std::pair<std::string_view, T> (&words)[N]) {
  std::string list;
  for (const auto& [word, value] : words) list += (list.empty() ? "" : ", ") + std::string(word);
  return list;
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

// An argument that no option took. Looked at after the values, since an
// option takes the next argument whatever it is: in -s -p 5, -s takes "-p".
std::optional<CliExit> CheckExtras(const GivenOptions& given) {
  // "--" only ends the options, and there is nothing to come after them.
  const std::vector<std::string>& extras = given.Extras();
  const auto it = std::find_if(extras.begin(), extras.end(),
                               [](const std::string& extra) { return extra != "--"; });
  if (it == extras.end()) return std::nullopt;
  const std::string& extra = *it;
  if (extra.size() > 1 && extra[0] == '-') {
    return Usage("unknown option " + MessageQuoted(extra) + "; the options are " + OptionList());
  }
  return Usage("unexpected argument " + MessageQuoted(extra) +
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
    return Usage(MessageQuoted(arg) + " for " + std::string(option) + " is not ROW=" +
                 (option == "--armor" ? "TEXT" : "KIND") + ", as in " + std::string(example));
  }
  const std::string rowName = arg.substr(0, eq);
  const std::optional<int> row = FindRow(rowName);
  if (!row) {
    return Usage("unknown row " + MessageQuoted(rowName) + " in " + std::string(option) + " " +
                 MessageQuoted(arg) + "; the rows are " + RowList());
  }
  return RowValue{*row, arg.substr(eq + 1)};
}

// What to print: the format, a breakdown or a comparison, and whether the
// reading notes go to stderr.
std::optional<CliExit> ReadOutputOptions(const GivenOptions& given, CliRequest& request) {
  request.breakdown = given.On("--breakdown");
  request.quiet = given.On("--quiet");
  if (!given.Given("--format")) return std::nullopt;
  const std::string& text = given.Value("--format");
  if (const std::optional<OutputFormat> format = FindWord(kFormatNames, text)) {
    request.format = *format;
    return std::nullopt;
  }
  return Usage("unknown format " + MessageQuoted(text) + " for --format; the formats are " +
               WordList(kFormatNames));
}

// A vehicle file read, and where it was read from.
struct FileRead {
  std::filesystem::path path;
  VehicleFile file;
};

// The file --target gives, or else the default library, read for `option`. A
// file given is judged as any vehicle file; the default library is read as
// the editor reads it, its clashes kept and each entry that cannot be read
// set aside, named once in `notes`.
std::variant<FileRead, CliExit> ReadTargetOrLibrary(const GivenOptions& given,
                                                    std::string_view option,
                                                    std::vector<std::string>& notes) {
  std::variant<VehicleFile, VehicleFileError> read;
  std::filesystem::path path;
  if (given.Given("--target")) {
    path = PathOf(given.Value("--target"));
    read = ReadVehicleFile(path);
  } else if (std::optional<std::filesystem::path> library = DefaultLibraryPath()) {
    path = *library;
    read = ReadDefaultLibrary(path);
  } else {
    return NoDefaultLibrary(std::string(option) + " without --target reads");
  }
  if (auto* error = std::get_if<VehicleFileError>(&read)) return Usage(error->message);
  for (const std::string& aside : std::get<VehicleFile>(read).setAside) {
    const std::string note = PathText(path) + ": " + aside;
    if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
  }
  return FileRead{std::move(path), std::move(std::get<VehicleFile>(read))};
}

// A name that falls in a clash of the library's names, with no exact match.
CliExit InClash(const std::filesystem::path& path, const std::string& name,
                const std::string& clash) {
  return Usage(PathText(path) + ": " + MessageQuoted(name) + " is none of " + clash +
               ", which are one name in another letter case or form: give one exactly");
}

// The inputs of --target FILE (the vehicle named by --vehicle when the file
// is a library), or of --vehicle NAME in the default library.
std::optional<CliExit> ReadVehicle(const GivenOptions& given, Target& target,
                                   std::string& vehicleName, std::vector<std::string>& notes) {
  std::variant<FileRead, CliExit> read = ReadTargetOrLibrary(given, "--vehicle", notes);
  if (auto* error = std::get_if<CliExit>(&read)) return *error;
  const auto& [path, file] = std::get<FileRead>(read);
  const Vehicle* vehicle = nullptr;
  if (given.Given("--vehicle")) {
    const std::string& name = given.Value("--vehicle");
    std::string clash;
    vehicle = FindVehicle(file, name, &clash);
    if (vehicle == nullptr && !clash.empty()) return InClash(path, name, clash);
    if (vehicle == nullptr) {
      return Usage(PathText(path) + ": no vehicle named " + MessageQuoted(name) +
                   "; the vehicles are " + VehicleNames(file));
    }
  } else if (file.library) {
    return Usage(PathText(path) +
                 " is a library: choose a vehicle with --vehicle NAME; the "
                 "vehicles are " +
                 VehicleNames(file));
  } else {
    vehicle = &file.vehicles.front();
  }
  target = vehicle->target;
  vehicleName = vehicle->name.value_or("");
  return std::nullopt;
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
      return Usage("unknown shell " + MessageQuoted(name) + " for --shell; the shells are " +
                   ShellList() + ", or all, or a comma list such as " + ShellListExample());
    }
    shells.push_back(*shell);
    if (comma == std::string::npos) return shells;
    start = comma + 1;
  }
}

// The target: the vehicle file's inputs first, then the options over them.
// The shell types go to the request's sweep, the first to the target.
std::optional<CliExit> ReadTargetOptions(const GivenOptions& given, CliRequest& request) {
  Target& in = request.target;
  // --matchups reads --target as the library it runs over, --save-loadout
  // as the library it writes.
  if ((given.Given("--target") && !given.On("--matchups") && !given.Given("--save-loadout")) ||
      given.Given("--vehicle")) {
    if (std::optional<CliExit> error =
            ReadVehicle(given, in, request.vehicleName, request.libraryNotes))
      return error;
  }
  if (given.Given("--deflection")) {
    const std::string& text = given.Value("--deflection");
    const std::optional<bool> deflection = FindWord(kSwitchWords, text);
    if (!deflection) {
      return Usage("unknown value " + MessageQuoted(text) + " for --deflection; the values are " +
                   WordList(kSwitchWords));
    }
    in.deflection = *deflection;
  }
  if (given.Given("--game")) {
    const std::string& name = given.Value("--game");
    const std::optional<int> game = FindGame(name);
    if (!game) {
      return Usage("unknown game " + MessageQuoted(name) + " for --game; the games are " +
                   GameList());
    }
    in.gameIndex = *game;
  }
  if (given.Given("--penetration")) in.penetrationText = given.Value("--penetration");
  for (const std::string& arg : given.Values("--armor")) {
    auto read = ReadRowValue(arg, "--armor", "10=5/5r");
    if (auto* error = std::get_if<CliExit>(&read)) return *error;
    const RowValue& rv = std::get<RowValue>(read);
    in.armorText[static_cast<std::size_t>(rv.row)] = rv.value;
  }
  for (const std::string& arg : given.Values("--kind")) {
    auto read = ReadRowValue(arg, "--kind", "9=sloped");
    if (auto* error = std::get_if<CliExit>(&read)) return *error;
    const RowValue& rv = std::get<RowValue>(read);
    const std::optional<int> kind = FindKind(rv.row, rv.value);
    if (!kind) {
      return Usage("unknown kind " + MessageQuoted(rv.value) + " for row " +
                   MessageQuoted(RowName(rv.row)) + " in --kind; the kinds are " +
                   KindList(rv.row));
    }
    in.kindIndex[static_cast<std::size_t>(rv.row)] = *kind;
  }
  request.sweepShells = {in.shellTypeIndex};
  if (given.Given("--shell")) {
    auto shells = ReadShells(given.Value("--shell"));
    if (auto* error = std::get_if<CliExit>(&shells)) return *error;
    request.sweepShells = std::get<std::vector<int>>(shells);
    in.shellTypeIndex = request.sweepShells.front();
  }
  return std::nullopt;
}

// FROM..TO for `option`: whole numbers from `lowest` to `highest`, FROM <=
// TO, at most `most` of them.
std::variant<WholeRange, CliExit> ReadRange(const std::string& text, std::string_view option,
                                            long long lowest, long long highest, long long most) {
  const std::string bad = "bad range " + MessageQuoted(text) + " for " + std::string(option) + ": ";
  const auto readWhole = [lowest, highest](std::string_view digits, long long& value) {
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, value);
    return !digits.empty() && result.ec == std::errc{} && result.ptr == end && value >= lowest &&
           value <= highest;
  };
  const std::string_view sweep(text);
  const std::size_t dots = sweep.find("..");
  long long from = 0;
  long long to = 0;
  if (dots == std::string_view::npos || !readWhole(sweep.substr(0, dots), from) ||
      !readWhole(sweep.substr(dots + 2), to)) {
    return Usage(bad + "write FROM..TO with whole numbers from " + std::to_string(lowest) + " to " +
                 std::to_string(highest) + ", as in 1..40");
  }
  if (from > to) return Usage(bad + "FROM is above TO");
  if (to - from + 1 > most) {
    return Usage(bad + std::to_string(to - from + 1) + " values, at most " + std::to_string(most));
  }
  return WholeRange{static_cast<int>(from), static_cast<int>(to)};
}

// The ranges of --sweep and --hits; several shell types only go with one.
std::optional<CliExit> ReadSweepOptions(const GivenOptions& given, CliRequest& request) {
  if (given.Given("--sweep")) {
    auto sweep = ReadRange(given.Value("--sweep"), "--sweep", INT_MIN, INT_MAX, kMaxSweepPoints);
    if (auto* error = std::get_if<CliExit>(&sweep)) return *error;
    request.sweep = std::get<WholeRange>(sweep);
  }
  if (given.Given("--hits")) {
    auto hits = ReadRange(given.Value("--hits"), "--hits", 1, kMaxHits, kMaxHits);
    if (auto* error = std::get_if<CliExit>(&hits)) return *error;
    request.hits = std::get<WholeRange>(hits);
  }
  if (!request.sweep && !request.hits && request.sweepShells.size() > 1) {
    return Usage(
        "several shells for --shell need --sweep FROM..TO or --hits FROM..TO; --compare "
        "shows every shell type at one penetration");
  }
  return std::nullopt;
}

// One SHELL=VALUE of a comma list: the shell type and the text after "=".
struct ShellItem {
  int shell = 0;
  std::string value;
};

// SHELL=VALUE,... for `option`: the shell names as -s takes them, each
// value without a comma, which parts the shells; `form` says what a shell
// is, for the message of one without "=".
std::variant<std::vector<ShellItem>, CliExit> ReadShellItems(const std::string& text,
                                                             std::string_view option,
                                                             std::string_view form) {
  const std::string in = " in " + std::string(option) + " " + MessageQuoted(text);
  std::vector<ShellItem> items;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
    const std::size_t eq = item.find('=');
    if (eq == std::string::npos) {
      return Usage(MessageQuoted(item) + in + " is not " + std::string(form));
    }
    const std::string name = item.substr(0, eq);
    const std::optional<int> shell = FindShell(name);
    if (!shell) {
      return Usage("unknown shell " + MessageQuoted(name) + in + "; the shells are " + ShellList());
    }
    items.push_back(ShellItem{*shell, item.substr(eq + 1)});
    if (comma == std::string::npos) return items;
    start = comma + 1;
  }
}

// SHELL=PENETRATION,...: each penetration a text of the penetration box.
std::variant<std::vector<LoadoutShell>, CliExit> ReadLoadout(const std::string& text) {
  auto items = ReadShellItems(text, "--loadout", "SHELL=PENETRATION, as in ap=8,apcr=11,heat=12");
  if (auto* error = std::get_if<CliExit>(&items)) return *error;
  if (std::get<std::vector<ShellItem>>(items).size() > kMaxLoadoutShells) {
    return Usage("--loadout " + MessageQuoted(text) + " holds more than " +
                 std::to_string(kMaxLoadoutShells) + " shells, the most a loadout may hold");
  }
  std::vector<LoadoutShell> loadout;
  for (ShellItem& item : std::get<std::vector<ShellItem>>(items)) {
    loadout.push_back(LoadoutShell{item.shell, std::move(item.value)});
  }
  return loadout;
}

// A --loadout that names a saved loadout rather than listing shells: a list
// has a "=" in each of its shells, and a name to be found has none.
bool IsLoadoutName(const std::string& text) { return text.find('=') == std::string::npos; }

// The loadout of that name in the library: by its exact name, else the one
// whose name is the same in another letter case or form.
std::variant<std::vector<LoadoutShell>, CliExit> FindLoadout(const FileRead& read,
                                                             const std::string& name) {
  const std::vector<std::string> names = LoadoutNames(read.file);
  const vehicles::LibraryNames index(names);
  const vehicles::LibraryNames::Found found = index.Find(name);
  if (found.index) return read.file.loadouts[*found.index].shells;
  if (!found.several.empty()) {
    return InClash(read.path, name, vehicles::ClashNames(names, found.several));
  }
  return Usage(PathText(read.path) + ": no loadout named " + MessageQuoted(name) +
               " (a list of shells is SHELL=PENETRATION,..., as in ap=8,heat=12); the loadouts "
               "are " +
               NameList(names));
}

// The vehicles of --target LIBRARY, or else of the default library, and the
// loadout: --loadout, or every shell type at the target's penetration.
std::optional<CliExit> ReadMatchupOptions(const GivenOptions& given, CliRequest& request) {
  if (request.mode != Mode::kMatchups) return std::nullopt;
  std::variant<FileRead, CliExit> read =
      ReadTargetOrLibrary(given, "--matchups", request.libraryNotes);
  if (auto* error = std::get_if<CliExit>(&read)) return *error;
  const FileRead& library = std::get<FileRead>(read);
  const auto& [path, file] = library;
  if (!file.library) {
    return Usage(PathText(path) +
                 " holds one vehicle, not a library: --matchups runs over a library's vehicles");
  }
  for (const Vehicle& vehicle : file.vehicles) {
    request.matchupVehicles.push_back(MatchupVehicle{vehicle.name.value_or(""), vehicle.target});
  }
  if (given.Given("--loadout")) {
    const std::string& text = given.Value("--loadout");
    auto loadout = IsLoadoutName(text) ? FindLoadout(library, text) : ReadLoadout(text);
    if (auto* error = std::get_if<CliExit>(&loadout)) return *error;
    request.loadout = std::get<std::vector<LoadoutShell>>(loadout);
  } else {
    for (int shell = 0; shell < kShellTypeCount; ++shell) {
      request.loadout.push_back(LoadoutShell{shell, request.target.penetrationText});
    }
  }
  return std::nullopt;
}

// What --volley's lines are written as, for its messages.
constexpr std::string_view kVolleyForm =
    "SHELL=PENETRATION[xHITS][@TOHIT], as in ap=8x2,heat=12 or ap=8x3@50";

// HITS of a volley's line: a whole number from 1 to kMaxVolleyHits.
std::optional<int> ReadVolleyHits(std::string_view text) {
  int hits = 0;
  const char* end = text.data() + text.size();
  const auto read = std::from_chars(text.data(), end, hits);
  if (text.empty() || read.ec != std::errc{} || read.ptr != end || hits < 1 ||
      hits > kMaxVolleyHits) {
    return std::nullopt;
  }
  return hits;
}

// TOHIT of a volley's line: a decimal number from 0 to 100, digits with at
// most one point, and a "%" after them if the player likes.
std::optional<double> ReadToHit(std::string_view text) {
  if (text.ends_with('%')) text.remove_suffix(1);
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) {
    return std::nullopt;
  }
  double percent = 0;
  const char* end = text.data() + text.size();
  const auto read = std::from_chars(text.data(), end, percent, std::chars_format::fixed);
  if (read.ec != std::errc{} || read.ptr != end || percent > 100) return std::nullopt;
  return percent;
}

// SHELL=PENETRATION[xHITS][@TOHIT],...: each penetration a text of the
// penetration box without "x" or "@", which part it from the rest.
std::variant<std::vector<VolleyLine>, CliExit> ReadVolley(const std::string& text) {
  auto items = ReadShellItems(text, "--volley", kVolleyForm);
  if (auto* error = std::get_if<CliExit>(&items)) return *error;
  const std::string in = " in --volley " + MessageQuoted(text);
  std::vector<VolleyLine> lines;
  for (const ShellItem& item : std::get<std::vector<ShellItem>>(items)) {
    VolleyLine line;
    line.shellTypeIndex = item.shell;
    const std::string_view rest = item.value;
    const std::size_t at = rest.find('@');
    const std::string_view shots = rest.substr(0, at);
    const std::size_t x = shots.find_first_of("xX");
    line.penetrationText = std::string(shots.substr(0, x));
    if (x != std::string_view::npos) {
      const std::optional<int> hits = ReadVolleyHits(shots.substr(x + 1));
      if (!hits) {
        return Usage("bad hits " + MessageQuoted(std::string(shots.substr(x + 1))) + in +
                     ": write a whole number from 1 to " + std::to_string(kMaxVolleyHits));
      }
      line.hits = *hits;
    }
    if (at != std::string_view::npos) {
      const std::optional<double> toHit = ReadToHit(rest.substr(at + 1));
      if (!toHit) {
        return Usage("bad chance to hit " + MessageQuoted(std::string(rest.substr(at + 1))) + in +
                     ": write a percent from 0 to 100, as in 50 or 33.3");
      }
      line.toHitPercent = *toHit;
    }
    lines.push_back(std::move(line));
  }
  if (const std::optional<std::string> fault = VolleyFault(lines)) {
    return Usage("--volley " + MessageQuoted(text) + ": " + *fault);
  }
  return lines;
}

// --volley LIST, or --volley NAME: one hit of each shell of that loadout in
// the library of --target, or else in the default library.
std::optional<CliExit> ReadVolleyOptions(const GivenOptions& given, CliRequest& request) {
  if (request.mode != Mode::kVolley) return std::nullopt;
  const std::string& text = given.Value("--volley");
  if (!IsLoadoutName(text)) {
    auto lines = ReadVolley(text);
    if (auto* error = std::get_if<CliExit>(&lines)) return *error;
    request.volley = std::move(std::get<std::vector<VolleyLine>>(lines));
    return std::nullopt;
  }
  std::variant<FileRead, CliExit> read =
      ReadTargetOrLibrary(given, "--volley", request.libraryNotes);
  if (auto* error = std::get_if<CliExit>(&read)) return *error;
  auto loadout = FindLoadout(std::get<FileRead>(read), text);
  if (auto* error = std::get_if<CliExit>(&loadout)) return *error;
  for (const LoadoutShell& shell : std::get<std::vector<LoadoutShell>>(loadout)) {
    request.volley.push_back(VolleyLine{shell.shellTypeIndex, shell.penetrationText});
  }
  if (const std::optional<std::string> fault = VolleyFault(request.volley)) {
    return Usage("--volley " + MessageQuoted(text) + ": " + *fault);
  }
  return std::nullopt;
}

// The name a save is given, by the name rules of the library.
std::optional<CliExit> CheckSaveName(const std::string& name, std::string_view option) {
  if (name.empty()) return Usage(std::string(option) + " needs a name that is not empty");
  if (const std::optional<std::string> fault = vehicles::NameFault(name)) {
    // Bytes that are not UTF-8 are shown as such, not as U+FFFD.
    const std::string shown = FindInvalidUtf8(name) ? TerminalPath(name) : MessageQuoted(name);
    return Usage(std::string(option) + ": the name " + shown + " " + *fault +
                 "; nothing was saved");
  }
  return std::nullopt;
}

// --save-loadout NAME: the name, the shells of --loadout LIST and the
// library they go to.
std::optional<CliExit> ReadSaveLoadout(const GivenOptions& given, CliRequest& request) {
  const std::string& name = given.Value("--save-loadout");
  if (std::optional<CliExit> error = CheckSaveName(name, "--save-loadout")) return error;
  if (!IsLoadoutName(name)) {
    return Usage("--save-loadout: the name " + MessageQuoted(name) +
                 " holds a \"=\", which --loadout reads as a list of shells; nothing was saved");
  }
  const std::string& text = given.Value("--loadout");
  if (IsLoadoutName(text)) {
    return Usage(
        "--save-loadout stores a list of shells, SHELL=PENETRATION,... as in "
        "ap=8,heat=12, not the name " +
        MessageQuoted(text) + "; nothing was saved");
  }
  auto loadout = ReadLoadout(text);
  if (auto* error = std::get_if<CliExit>(&loadout)) return *error;
  request.loadout = std::move(std::get<std::vector<LoadoutShell>>(loadout));
  if (const std::optional<std::string> fault = vehicles::ShellsFault(request.loadout)) {
    return Usage("--save-loadout: --loadout " + MessageQuoted(text) + " " + *fault +
                 "; nothing was saved");
  }
  if (given.Given("--target")) {
    request.library = PathOf(given.Value("--target"));
  } else if (std::optional<std::filesystem::path> library = DefaultLibraryPath()) {
    request.library = *library;
  } else {
    return NoDefaultLibrary("--save-loadout without --target writes");
  }
  request.saveLoadout = name;
  return std::nullopt;
}

// --save-vehicle NAME: the name and the library it goes to.
std::optional<CliExit> ReadSaveOptions(const GivenOptions& given, CliRequest& request) {
  request.replace = given.On("--replace");
  if (given.Given("--save-loadout")) return ReadSaveLoadout(given, request);
  if (!given.Given("--save-vehicle")) return std::nullopt;
  const std::string& name = given.Value("--save-vehicle");
  if (std::optional<CliExit> error = CheckSaveName(name, "--save-vehicle")) return error;
  std::optional<std::filesystem::path> library = DefaultLibraryPath();
  if (!library) {
    return NoDefaultLibrary("--save-vehicle writes");
  }
  request.saveVehicle = name;
  request.library = *library;
  return std::nullopt;
}

// The options of a request that is neither a batch nor a help or a version.
std::optional<CliExit> ReadRequest(const GivenOptions& given, CliRequest& request) {
  if (std::optional<CliExit> error = ReadTargetOptions(given, request)) return error;
  if (std::optional<CliExit> error = ReadSweepOptions(given, request)) return error;
  if (std::optional<std::string> conflict = CheckConflicts(given)) return Usage(*conflict);
  if (std::optional<CliExit> error = ReadSaveOptions(given, request)) return error;
  if (std::optional<CliExit> extra = CheckExtras(given)) return extra;
  if (std::optional<CliExit> error = ReadMatchupOptions(given, request)) return error;
  return ReadVolleyOptions(given, request);
}

}  // namespace

bool AnsweredFromArguments(int argc, const char* const argv[]) {
  return argc == 2 &&
         (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "--version");
}

std::variant<CliRequest, CliExit> ParseCommandLine(int argc, const char* const argv[]) {
  const auto help = [] { return CliExit{UsageText(), {}, 0}; };
  const auto version = [] {
    return CliExit{std::string(kProgramName) + " " + ARMORCHANCE_VERSION + "\n", {}, 0};
  };
  if (AnsweredFromArguments(argc, argv)) {
    return std::string_view(argv[1]) == "--help" ? help() : version();
  }
  std::variant<GivenOptions, std::string> read = ReadGivenOptions(argc, argv);
  if (const auto* error = std::get_if<std::string>(&read)) return Usage(*error);
  const GivenOptions& given = std::get<GivenOptions>(read);
  if (given.On("--help")) return help();
  if (given.On("--version")) return version();

  CliRequest request;
  request.mode = ChosenMode(given);
  request.target = StartInputs();
  if (std::optional<CliExit> error = ReadOutputOptions(given, request)) return *error;
  if (request.mode == Mode::kBatch) {
    if (std::optional<std::string> conflict = CheckWithBatch(given)) return Usage(*conflict);
    if (std::optional<CliExit> extra = CheckExtras(given)) return *extra;
    return request;
  }
  if (std::optional<CliExit> error = ReadRequest(given, request)) {
    // What was set aside is said before what went wrong after it.
    std::string warnings;
    for (const std::string& note : request.libraryNotes) warnings += WarningLine(note);
    error->err.insert(0, warnings);
    return *error;
  }
  return request;
}

std::string WarningLine(std::string_view text) {
  return std::string(kProgramName) + ": warning: " + std::string(text) + "\n";
}

}  // namespace armorchance::cli
