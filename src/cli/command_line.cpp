#include "cli/command_line.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/start_values.h"
#include "cli/names.h"
#include "cli/text_escapes.h"

#ifndef ARMORCHANCE_VERSION
#define ARMORCHANCE_VERSION "unknown"
#endif

namespace armorchance::cli {
namespace {

constexpr std::string_view kOptionList =
    "-g, -s, -d, -p, -a, -k, --breakdown, --sweep, --format, --batch, -h, --version";

CliExit Usage(std::string_view message) {
  return CliExit{{}, std::string(kProgramName) + ": " + std::string(message) + "\n", kExitUsage};
}

// The option values as CLI11 leaves them, before any is checked.
struct RawOptions {
  std::string game, shell, penetration, sweep, format;
  std::vector<std::string> armor, kind;
  bool deflection = false, breakdown = false, batch = false, help = false, version = false;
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
      app.add_flag("-d,--deflection", raw.deflection),
      app.add_option("-p,--penetration", raw.penetration)->multi_option_policy(last),
      app.add_option("-a,--armor", raw.armor)->allow_extra_args(false),
      app.add_option("-k,--kind", raw.kind)->allow_extra_args(false),
      app.add_flag("--breakdown", raw.breakdown),
      app.add_option("--sweep", raw.sweep)->multi_option_policy(last),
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

std::optional<CliExit> ReadFormat(const std::string& text, OutputFormat& format) {
  static constexpr std::pair<std::string_view, OutputFormat> kFormats[] = {
      {"text", OutputFormat::Text}, {"csv", OutputFormat::Csv}, {"json", OutputFormat::Json}};
  std::string lower = text;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  for (const auto& [name, f] : kFormats) {
    if (lower == name) {
      format = f;
      return std::nullopt;
    }
  }
  return Usage("unknown format " + JsonQuoted(text) +
               " for --format; the formats are text, csv, json");
}

// The inputs of one calculation: game, shell type, penetration, rows.
std::optional<CliExit> ReadInputs(const RawOptions& raw, CalculateInputs& in) {
  if (Given(raw, "--game")) {
    const std::optional<int> game = FindGame(raw.game);
    if (!game) {
      return Usage("unknown game " + JsonQuoted(raw.game) + " for --game; the games are " +
                   GameList());
    }
    in.gameIndex = *game;
  }
  if (Given(raw, "--shell")) {
    const std::optional<int> shell = FindShell(raw.shell);
    if (!shell) {
      return Usage("unknown shell " + JsonQuoted(raw.shell) + " for --shell; the shells are " +
                   ShellList());
    }
    in.shellTypeIndex = *shell;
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
// kMaxSweepValues of them.
std::variant<PenetrationSweep, CliExit> ReadSweep(const std::string& text) {
  const std::string bad = "bad range " + JsonQuoted(text) + " for --sweep: ";
  const auto readWhole = [](std::string_view digits, long long& value) {
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, value);
    return !digits.empty() && result.ec == std::errc{} && result.ptr == end &&
           value >= INT_MIN && value <= INT_MAX;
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
  if (to - from + 1 > kMaxSweepValues) {
    return Usage(bad + std::to_string(to - from + 1) + " values, at most " +
                 std::to_string(kMaxSweepValues));
  }
  return PenetrationSweep{static_cast<int>(from), static_cast<int>(to)};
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
  request.inputs = StartInputs();
  request.deflection = raw.deflection;
  request.breakdown = raw.breakdown;
  request.batch = raw.batch;
  if (Given(raw, "--format")) {
    if (std::optional<CliExit> error = ReadFormat(raw.format, request.format)) return *error;
  }

  if (raw.batch) {
    for (std::string_view name : {"--game", "--shell", "--deflection", "--penetration", "--armor",
                                  "--kind", "--breakdown", "--sweep"}) {
      if (Given(raw, name)) {
        return Usage("--batch reads every input from standard input and cannot be combined with " +
                     std::string(name));
      }
    }
    if (std::optional<CliExit> extra = CheckExtras(raw)) return *extra;
    return request;
  }

  if (std::optional<CliExit> error = ReadInputs(raw, request.inputs)) return *error;
  if (Given(raw, "--sweep")) {
    auto sweep = ReadSweep(raw.sweep);
    if (auto* error = std::get_if<CliExit>(&sweep)) return *error;
    if (Given(raw, "--penetration")) {
      return Usage("--sweep sets the penetration and cannot be combined with --penetration");
    }
    request.sweep = std::get<PenetrationSweep>(sweep);
  }
  if (raw.breakdown) {
    if (request.format != OutputFormat::Text) {
      return Usage(std::string("--breakdown is a table of the text format and cannot be "
                               "combined with --format ") +
                   (request.format == OutputFormat::Csv ? "csv" : "json"));
    }
    if (request.sweep) return Usage("--breakdown cannot be combined with --sweep");
  }
  if (std::optional<CliExit> extra = CheckExtras(raw)) return *extra;
  return request;
}

std::string UsageText() {
  return std::string("Usage: ") + kProgramName + R"( [options]
       )" + kProgramName + R"( --batch [--format F] < lines

Works out the chance that a hit penetrates, as the window's "Calculate" does,
and prints the result as the window shows it (27.1%). Every input that is not
given keeps the window's start value.

Options:
  -g, --game NAME         steelmarch or tvk, any letter case                  [steelmarch]
  -s, --shell NAME        AP, APHE, APBC, APCR, HVAP, APDS or HEAT, any case  [AP]
  -d, --deflection        count with deflection                               [off]
  -p, --penetration TEXT  the text of the penetration box                     [8]
  -a, --armor ROW=TEXT    one row's armor text; ROW is 10, 9, 8, 7, 6, 5, 3, 2 or cupola;
                          repeatable
  -k, --kind ROW=KIND     one row's armor kind: normal, sloped or round (cupola: normal
                          or round); repeatable
      --breakdown         show each row's chance and how the rows were combined
      --sweep FROM..TO    one result for each whole penetration from FROM to TO
                          (FROM <= TO, negatives allowed, at most 100000 values)
      --format F          text (default), csv, or json (JSON lines: one object per result)
      --batch             read calculations from standard input, one JSON object per line
  -h, --help              this text
      --version           name and version

Start values: penetration 8; rows 10=5 round, 9=5/5r normal, 8=7 round,
7, 6, 5 and 3=9 sloped, 2=8 sloped, cupola=0 normal.

Batch lines take the keys "game", "shell", "deflection" (true or false),
"penetration" (a string), "armor" (an object from row to string) and "kind"
(from row to kind); a game, shell or kind may also be the window's raw item
index, any int. Each line gives one output line; a line that fails gives an
error line, and the exit status is then 1.

Examples:
  )" + kProgramName + R"( -s apbc -p 10
  )" + kProgramName + R"( -g tvk -d -a 10=9+3 -k 10=sloped --breakdown
  )" + kProgramName + R"( --sweep 1..40 --format csv
  echo '{"shell":"HEAT","armor":{"cupola":"6"}}' | )" + kProgramName + R"( --batch
)";
}

}  // namespace armorchance::cli
