#pragma once
// The command line's options, each one row of one table: its names, its
// value, its line of --help, what it cannot be combined with and whether it
// goes with --batch. The reading of the arguments, the conflict checks,
// --help and the shell completions (packaging/fill_names.cpp) are all made
// from this table; adding an option is a row here and its handling in
// command_line.cpp.

#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace armorchance::cli {

// How an option is written and read.
enum class OptionForm {
  kFlag,        // --compare
  kExit,        // a flag that prints its text and ends the program, whatever else is given
  kSwitch,      // a flag that may take a value: -d is on, --deflection=off is off
  kValue,       // --game NAME; given twice, the last one counts
  kRepeatable,  // -a ROW=TEXT, once for each value
};

// What an option's value is, so that the completions know what to offer.
enum class ValueKind {
  kNone,  // a flag
  kText,  // anything: nothing to offer
  kGame,
  kShells,  // one shell type, all, or a comma list of them
  kSwitchWord,
  kFormat,
  kRowArmor,     // ROW=TEXT
  kRowKind,      // ROW=KIND
  kVehicleFile,  // a file of vehicles, whose names the vehicle names come from
  kVehicleName,
  kLoadout,  // a saved loadout's name, or SHELL=PENETRATION,...
};

// The name the completion templates know each ValueKind by: @ROW_KIND_OPTIONS@
// in bash, $armorchance_values[row_kind] in zsh; in the order of ValueKind.
inline constexpr std::array<std::string_view, 11> kValueKindNames = {
    "none",      "text",     "game",         "shells",       "switch", "format",
    "row_armor", "row_kind", "vehicle_file", "vehicle_name", "loadout"};
static_assert(static_cast<std::size_t>(ValueKind::kLoadout) + 1 == kValueKindNames.size());

// What --deflection=VALUE accepts, as pairs of on and off; a switch given
// without a value takes the first.
inline constexpr std::pair<std::string_view, bool> kSwitchWords[] = {
    {"on", true},  {"off", false}, {"true", true}, {"false", false},
    {"yes", true}, {"no", false},  {"1", true},    {"0", false}};

// An option's line of --help: a text, or a function for a text made from the
// core's names and start values.
class HelpText {
 public:
  constexpr HelpText(const char* text) : text_(text) {}
  constexpr HelpText(std::string (*make)()) : make_(make) {}
  std::string operator()() const { return make_ ? make_() : std::string(text_); }

 private:
  const char* text_ = "";
  std::string (*make_)() = nullptr;
};

// That `option` (a long name) cannot be given with the option of the row. The
// message reads "--compare WHY cannot be combined with --shell".
struct Conflict {
  std::string_view option = {};
  std::string_view why = {};        // what the row's option does, ending in "and"; may be empty
  std::string_view onlyValue = {};  // conflicts only with this value of `option` (any letter case)
};

struct OptionRow {
  std::string_view shortName = {};  // "-g", or empty
  std::string_view longName = {};   // "--game"
  std::string_view valueName = {};  // "NAME" in --help and the completions; empty for a flag
  OptionForm form = OptionForm::kFlag;
  ValueKind value = ValueKind::kNone;
  HelpText help = "";
  std::string_view summary = {};  // the short line of a completion menu
  bool withBatch = false;         // may be given with --batch
  std::span<const Conflict> conflicts = {};
  // An option (a long name) this one only goes with, or else with
  // `orNeeds`: "--replace only goes with --save-vehicle NAME or
  // --save-loadout NAME".
  std::string_view needs = {};
  std::string_view orNeeds = {};
};

// The lines of --help made from the core's names and start values.
namespace option_help {
std::string Game();
std::string Shell();
std::string Deflection();
std::string Penetration();
std::string Armor();
std::string Kind();
std::string Sweep();
std::string Hits();
std::string Volley();
}  // namespace option_help

// What the command line answers, one question a run. A run asks for the
// plain result unless an option of kModes asks for its mode; given several,
// the last of kModes is the one reported, refusing the others.
enum class Mode {
  kResult,
  kSweep,
  kCompare,
  kHits,
  kSummary,
  kMatchups,
  kVolley,
  kSaveLoadout,
  kSaveVehicle,
  kBatch,
};

// A mode, the option that asks for it and what that option refuses: every
// mode before it in kModes, then the options of `refuses`, each with the
// message "--compare WHY cannot be combined with --shell".
struct ModeRow {
  Mode mode = Mode::kResult;
  std::string_view option = {};
  std::string_view why = {};  // what the mode does, ending in "and"
  std::span<const std::string_view> refuses = {};
};

// clang-format off
inline constexpr std::string_view kSweepRefuses[] = {"--penetration"};
inline constexpr std::string_view kCompareRefuses[] = {"--shell", "--deflection", "--breakdown"};
inline constexpr std::string_view kHitsRefuses[] = {"--breakdown"};
inline constexpr std::string_view kSummaryRefuses[] = {"--format", "--breakdown"};
inline constexpr std::string_view kMatchupsRefuses[] = {"--shell", "--breakdown", "--vehicle",
                                                        "--armor", "--kind"};
inline constexpr std::string_view kVolleyRefuses[] = {"--shell", "--penetration", "--breakdown"};
inline constexpr std::string_view kSaveLoadoutRefuses[] = {"--breakdown", "--format", "--vehicle"};
inline constexpr std::string_view kSaveVehicleRefuses[] = {"--breakdown", "--format"};
// --batch is a mode of its own, refusing every option that is not withBatch
// with the wording of kBatchWhy.
inline constexpr std::string_view kBatchWhy = "reads every input from standard input and";
inline constexpr ModeRow kModes[] = {
    {.mode = Mode::kResult},
    {.mode = Mode::kSweep, .option = "--sweep", .why = "sets the penetration and",
     .refuses = kSweepRefuses},
    {.mode = Mode::kCompare, .option = "--compare",
     .why = "shows every shell type without and with deflection and", .refuses = kCompareRefuses},
    {.mode = Mode::kHits, .option = "--hits", .why = "gives the chance in each number of hits and",
     .refuses = kHitsRefuses},
    {.mode = Mode::kSummary, .option = "--summary",
     .why = "is a few lines of plain text for a chat and", .refuses = kSummaryRefuses},
    {.mode = Mode::kMatchups, .option = "--matchups",
     .why = "rates the library's vehicles against the loadout and", .refuses = kMatchupsRefuses},
    {.mode = Mode::kVolley, .option = "--volley",
     .why = "fires its own shells, each at its own penetration, and",
     .refuses = kVolleyRefuses},
    {.mode = Mode::kSaveLoadout, .option = "--save-loadout",
     .why = "stores the loadout and prints no result, and", .refuses = kSaveLoadoutRefuses},
    {.mode = Mode::kSaveVehicle, .option = "--save-vehicle",
     .why = "stores the armor and prints no result, and", .refuses = kSaveVehicleRefuses},
    {.mode = Mode::kBatch, .option = "--batch", .why = kBatchWhy},
};
// clang-format on

// The row of a mode in kModes, which holds each mode once, in their order.
constexpr const ModeRow& ModeRowOf(Mode mode) { return kModes[static_cast<std::size_t>(mode)]; }

constexpr bool ModesHold() {
  for (std::size_t i = 0; i < std::size(kModes); ++i) {
    if (static_cast<std::size_t>(kModes[i].mode) != i || kModes[i].option.empty() != (i == 0)) {
      return false;
    }
  }
  return ModeRowOf(Mode::kBatch).refuses.empty() &&
         &ModeRowOf(Mode::kBatch) == std::end(kModes) - 1;
}
static_assert(ModesHold(), "kModes holds each mode once, in the order of Mode");

// What the option of `mode` cannot be given with: the options of the modes
// before it, then its own refusals. --batch's refusals come from the
// option table itself (withBatch), so it has none here.
template <Mode mode>
constexpr auto MakeModeConflicts() {
  constexpr std::size_t index = static_cast<std::size_t>(mode);
  constexpr std::size_t modesBefore = mode == Mode::kBatch || index == 0 ? 0 : index - 1;
  constexpr ModeRow row = ModeRowOf(mode);
  std::array<Conflict, modesBefore + row.refuses.size()> conflicts{};
  std::size_t n = 0;
  for (std::size_t i = 1; i <= modesBefore; ++i) {
    conflicts[n++] = Conflict{.option = kModes[i].option, .why = row.why};
  }
  for (std::string_view option : row.refuses) {
    conflicts[n++] = Conflict{.option = option, .why = row.why};
  }
  return conflicts;
}
template <Mode mode>
inline constexpr auto kModeConflicts = MakeModeConflicts<mode>();

template <std::size_t... index>
constexpr auto MakeModeConflictLists(std::index_sequence<index...>) {
  return std::array<std::span<const Conflict>, sizeof...(index)>{
      std::span<const Conflict>(kModeConflicts<static_cast<Mode>(index)>)...};
}
inline constexpr auto kModeConflictLists =
    MakeModeConflictLists(std::make_index_sequence<std::size(kModes)>());

// The conflicts of the option that asks for `mode`.
constexpr std::span<const Conflict> ModeConflicts(Mode mode) {
  return kModeConflictLists[static_cast<std::size_t>(mode)];
}

// Conflicts of options that ask for no mode.
// clang-format off
inline constexpr Conflict kBreakdownConflicts[] = {
    {.option = "--format", .why = "is a table of the text format or rows with their weights in json, and",
     .onlyValue = "csv"},
    {.option = "--sweep"}};
inline constexpr Conflict kLoadoutConflicts[] = {
    {.option = "--penetration", .why = "gives each shell its penetration and"}};

// In the order of --help.
inline constexpr std::array kOptions = {
    OptionRow{.shortName = "-g", .longName = "--game", .valueName = "NAME",
               .form = OptionForm::kValue, .value = ValueKind::kGame,
               .help = option_help::Game, .summary = "the game"},
    OptionRow{.shortName = "-s", .longName = "--shell", .valueName = "NAME",
               .form = OptionForm::kValue, .value = ValueKind::kShells,
               .help = option_help::Shell,
               .summary = "the shell type, or with --sweep or --hits all or a comma list"},
    OptionRow{.shortName = "-d", .longName = "--deflection", .valueName = "V",
               .form = OptionForm::kSwitch, .value = ValueKind::kSwitchWord,
               .help = option_help::Deflection, .summary = "count with deflection"},
    OptionRow{.shortName = "-p", .longName = "--penetration", .valueName = "TEXT",
               .form = OptionForm::kValue, .value = ValueKind::kText,
               .help = option_help::Penetration, .summary = "the text of the penetration box"},
    OptionRow{.shortName = "-a", .longName = "--armor", .valueName = "ROW=TEXT",
               .form = OptionForm::kRepeatable, .value = ValueKind::kRowArmor,
               .help = option_help::Armor, .summary = "one row's armor text, ROW=TEXT"},
    OptionRow{.shortName = "-k", .longName = "--kind", .valueName = "ROW=KIND",
               .form = OptionForm::kRepeatable, .value = ValueKind::kRowKind,
               .help = option_help::Kind, .summary = "one row's armor kind, ROW=KIND"},
    OptionRow{.longName = "--breakdown",
               .help = "show each row's chance and how the rows were combined (in json: each "
                       "row's weight)",
               .summary = "show each row's chance and how the rows were combined",
               .conflicts = kBreakdownConflicts},
    OptionRow{.longName = "--compare",
               .help = "every shell type without and with deflection, each with the hits "
                       "needed for 50, 90 and 99%; * marks the best of a column, ties all best",
               .summary = "every shell type without and with deflection",
               .conflicts = ModeConflicts(Mode::kCompare)},
    OptionRow{.longName = "--summary",
               .help = "the answer in a few lines of plain text for a chat: the vehicle's name, "
                       "the game, shell type and penetration, the result, the hits needed for "
                       "50, 90 and 99% and the best shell type",
               .summary = "the answer in a few lines of plain text for a chat",
               .conflicts = ModeConflicts(Mode::kSummary)},
    OptionRow{.longName = "--sweep", .valueName = "FROM..TO",
               .form = OptionForm::kValue, .value = ValueKind::kText,
               .help = option_help::Sweep,
               .summary = "one result for each whole penetration from FROM to TO",
               .conflicts = ModeConflicts(Mode::kSweep)},
    OptionRow{.longName = "--hits", .valueName = "FROM..TO",
               .form = OptionForm::kValue, .value = ValueKind::kText,
               .help = option_help::Hits,
               .summary = "the chance that at least one of N hits penetrates, N from FROM to TO",
               .conflicts = ModeConflicts(Mode::kHits)},
    OptionRow{.longName = "--volley", .valueName = "LIST",
               .form = OptionForm::kValue, .value = ValueKind::kText,
               .help = option_help::Volley,
               .summary = "the chance of each number of penetrations when the shells of LIST hit "
                          "together, as in ap=8x2,heat=12",
               .conflicts = ModeConflicts(Mode::kVolley)},
    OptionRow{.longName = "--matchups",
               .help = "each vehicle of the library given by --target, or else of the default "
                       "library, against each shell of --loadout, with the hits needed for 50, "
                       "90 and 99% (csv, json); * marks each vehicle's best",
               .summary = "each vehicle of the library against each shell of --loadout",
               .conflicts = ModeConflicts(Mode::kMatchups)},
    OptionRow{.longName = "--loadout", .valueName = "LIST",
               .form = OptionForm::kValue, .value = ValueKind::kLoadout,
               .help = "the shells of --matchups, each SHELL=PENETRATION, as in "
                       "ap=8,apcr=11,heat=12, or the name of a loadout saved in the library (a "
                       "text without \"=\"); without it every shell type at the penetration of "
                       "-p",
               .summary = "the shells of --matchups, as in ap=8,apcr=11,heat=12, or a saved "
                          "loadout's name",
               .conflicts = kLoadoutConflicts, .needs = "--matchups",
               .orNeeds = "--save-loadout"},
    OptionRow{.longName = "--target", .valueName = "FILE",
               .form = OptionForm::kValue, .value = ValueKind::kVehicleFile,
               .help = "take the inputs from a vehicle file; options given as well win over it",
               .summary = "take the inputs from a vehicle file"},
    OptionRow{.longName = "--vehicle", .valueName = "NAME",
               .form = OptionForm::kValue, .value = ValueKind::kVehicleName,
               .help = "the vehicle of that name (any letter case or form) in the library given by "
                       "--target, or else in the default library",
               .summary = "the vehicle of that name in the library"},
    OptionRow{.longName = "--save-vehicle", .valueName = "NAME",
               .form = OptionForm::kValue, .value = ValueKind::kText,
               .help = "store the armor and kinds in the default library under NAME, printing "
                       "no result",
               .summary = "store the armor and kinds in the default library",
               .conflicts = ModeConflicts(Mode::kSaveVehicle)},
    OptionRow{.longName = "--save-loadout", .valueName = "NAME",
               .form = OptionForm::kValue, .value = ValueKind::kText,
               .help = "store the shells of --loadout LIST under NAME in the library given by "
                       "--target, or else in the default library, printing no result",
               .summary = "store the shells of --loadout in the library",
               .conflicts = ModeConflicts(Mode::kSaveLoadout), .needs = "--loadout"},
    OptionRow{.longName = "--replace",
               .help = "let --save-vehicle or --save-loadout replace one of the same name",
               .summary = "let --save-vehicle or --save-loadout replace one of the same name",
               .needs = "--save-vehicle", .orNeeds = "--save-loadout"},
    OptionRow{.longName = "--format", .valueName = "F",
               .form = OptionForm::kValue, .value = ValueKind::kFormat,
               .help = "text (default), csv, or json (JSON lines: one object per result)",
               .summary = "the output format", .withBatch = true},
    OptionRow{.longName = "--batch",
               .help = "read calculations from standard input, one JSON object per line",
               .summary = "read calculations from standard input, one JSON object per line",
               .withBatch = true},
    OptionRow{.shortName = "-q", .longName = "--quiet",
               .help = "no notes on stderr about how an entry was read",
               .summary = "no notes on stderr about how an entry was read", .withBatch = true},
    OptionRow{.shortName = "-h", .longName = "--help", .form = OptionForm::kExit,
               .help = "this text", .summary = "the usage", .withBatch = true},
    OptionRow{.longName = "--version", .form = OptionForm::kExit,
               .help = "name and version", .summary = "name and version", .withBatch = true},
};
// clang-format on

inline constexpr std::size_t kOptionCount = kOptions.size();

// The row of an option by its long name; kOptionCount for none.
constexpr std::size_t FindOption(std::string_view longName) {
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    if (kOptions[i].longName == longName) return i;
  }
  return kOptionCount;
}

// An option of the table by its long name, checked when the program is
// compiled: Given("--quiet") does not build when the table has no --quiet.
class OptionName {
 public:
  consteval OptionName(const char* longName) : index_(FindOption(longName)) {
    if (index_ == kOptionCount) throw "no option of that long name in kOptions";
  }
  constexpr std::size_t index() const { return index_; }

 private:
  std::size_t index_;
};

// What the table itself promises: names given once, a value exactly where
// the form takes one, conflicts and needs that name options of the table.
constexpr bool OptionTableHolds() {
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    const OptionRow& row = kOptions[i];
    if (!row.longName.starts_with("--") || FindOption(row.longName) != i) return false;
    if (!row.shortName.empty() && (row.shortName.size() != 2 || row.shortName[0] != '-')) {
      return false;
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (!row.shortName.empty() && kOptions[j].shortName == row.shortName) return false;
    }
    const bool flag = row.form == OptionForm::kFlag || row.form == OptionForm::kExit;
    if (flag != (row.value == ValueKind::kNone) || flag != row.valueName.empty()) return false;
    if (row.form == OptionForm::kSwitch && row.value != ValueKind::kSwitchWord) return false;
    for (const Conflict& conflict : row.conflicts) {
      if (FindOption(conflict.option) == kOptionCount) return false;
    }
    if (!row.needs.empty() && FindOption(row.needs) == kOptionCount) return false;
    // A mode's option has the mode's conflicts and no other.
    for (const ModeRow& mode : kModes) {
      const std::span<const Conflict> made = ModeConflicts(mode.mode);
      if (mode.option == row.longName && (row.conflicts.size() != made.size() ||
                                          (!made.empty() && row.conflicts.data() != made.data()))) {
        return false;
      }
    }
    if (!row.orNeeds.empty() && (row.needs.empty() || FindOption(row.orNeeds) == kOptionCount)) {
      return false;
    }
  }
  for (const ModeRow& mode : kModes) {
    if (!mode.option.empty() && FindOption(mode.option) == kOptionCount) return false;
  }
  return true;
}
static_assert(OptionTableHolds(), "a row of kOptions breaks what the table promises");

// The names an unknown option's message offers: each option's short name,
// else its long name: "-g, -s, ..., --version".
std::string OptionList();

}  // namespace armorchance::cli
