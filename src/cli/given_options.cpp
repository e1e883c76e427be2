#include "cli/given_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <string_view>

#include "text/letter_case.h"
#include "text/shown_text.h"

namespace armorchance::cli {
namespace {

std::string Names(const OptionRow& row) {
  std::string names(row.shortName);
  if (!names.empty()) names += ",";
  return names + std::string(row.longName);
}

// "--compare WHY cannot be combined with --shell"
std::string CannotCombine(std::string_view option, std::string_view why, std::string_view other) {
  std::string message(option);
  message += " ";
  if (!why.empty()) message += std::string(why) + " ";
  return message + "cannot be combined with " + std::string(other);
}

// "--save-vehicle NAME", "--matchups"
std::string WithValue(std::size_t option) {
  const OptionRow& row = kOptions[option];
  return std::string(row.longName) + (row.valueName.empty() ? "" : " ") +
         std::string(row.valueName);
}

// "--target is given an empty path": an option whose value names something
// (a path, a name, a word of a list) given an empty one, which would
// otherwise be read as its default (--deflection= as on) or as no file.
std::optional<std::string> EmptyValue(const std::array<GivenOption, kOptionCount>& options,
                                      int argc, const char* const argv[]) {
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    const OptionRow& row = kOptions[i];
    const GivenOption& option = options[i];
    if (row.value == ValueKind::kNone || row.value == ValueKind::kText || option.count == 0) {
      continue;
    }
    const std::string equals = std::string(row.longName) + "=";
    bool empty =
        row.form == OptionForm::kRepeatable
            ? std::find(option.values.begin(), option.values.end(), "") != option.values.end()
            : option.value.empty();
    // A switch written --deflection= takes its default value: only the
    // argument tells that it was empty.
    for (int a = 1; a < argc && !empty; ++a) {
      if (std::string_view(argv[a]) == "--") break;
      empty = std::string_view(argv[a]) == equals;
    }
    if (empty) {
      const bool path = row.value == ValueKind::kVehicleFile;
      return std::string(row.longName) + " is given an empty " + (path ? "path" : "value") +
             "; see --help";
    }
  }
  return std::nullopt;
}

}  // namespace

bool GivenOptions::On(std::size_t index) const {
  const OptionForm form = kOptions[index].form;
  if (form == OptionForm::kFlag || form == OptionForm::kExit) return options_[index].on;
  return Given(index);
}

std::variant<GivenOptions, std::string> ReadGivenOptions(int argc, const char* const argv[]) {
  GivenOptions given;
  CLI::App app;
  app.set_help_flag();  // --help is ours, so that its text and status are too
  app.allow_extras();   // unknown arguments are named by our own message
  const auto last = CLI::MultiOptionPolicy::TakeLast;
  std::array<CLI::Option*, kOptionCount> options{};
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    const OptionRow& row = kOptions[i];
    GivenOption& option = given.options_[i];
    switch (row.form) {
      case OptionForm::kFlag:
      case OptionForm::kExit:
        options[i] = app.add_flag(Names(row), option.on);
        break;
      case OptionForm::kSwitch:
        options[i] =
            app.add_flag(Names(row) + "{" + std::string(kSwitchWords[0].first) + "}", option.value)
                ->multi_option_policy(last);
        break;
      case OptionForm::kValue:
        options[i] = app.add_option(Names(row), option.value)->multi_option_policy(last);
        break;
      case OptionForm::kRepeatable:
        options[i] = app.add_option(Names(row), option.values)->allow_extra_args(false);
        break;
    }
  }
  try {
    // CLI11 wants the program name first, as argv has it.
    app.parse(argc, argv);
  } catch (const CLI::ArgumentMismatch& e) {
    // Only an option at the very end goes without its value: CLI11 names it
    // before a colon.
    const std::string what = e.what();
    return what.substr(0, what.find(':')) + " needs a value; see --help";
  } catch (const CLI::ParseError& e) {
    // CLI11's words quote the arguments as they are.
    return TerminalText(e.what());
  }
  for (std::size_t i = 0; i < kOptionCount; ++i) given.options_[i].count = options[i]->count();
  given.extras_ = app.remaining();
  if (std::optional<std::string> empty = EmptyValue(given.options_, argc, argv)) return *empty;
  return given;
}

Mode ChosenMode(const GivenOptions& given) {
  Mode chosen = Mode::kResult;
  for (const ModeRow& row : kModes) {
    if (!row.option.empty() && given.On(FindOption(row.option))) chosen = row.mode;
  }
  return chosen;
}

std::optional<std::string> CheckWithBatch(const GivenOptions& given) {
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    if (!kOptions[i].withBatch && given.Given(i)) {
      return CannotCombine("--batch", kBatchWhy, kOptions[i].longName);
    }
  }
  return std::nullopt;
}

std::optional<std::string> CheckConflicts(const GivenOptions& given) {
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    if (!given.On(i)) continue;
    const OptionRow& row = kOptions[i];
    for (const Conflict& conflict : row.conflicts) {
      const std::size_t other = FindOption(conflict.option);
      if (!given.Given(other)) continue;
      std::string otherText(conflict.option);
      if (!conflict.onlyValue.empty()) {
        if (!SameIgnoringCase(given.Value(other), conflict.onlyValue)) continue;
        otherText += " " + std::string(conflict.onlyValue);
      }
      return CannotCombine(row.longName, conflict.why, otherText);
    }
    if (!row.needs.empty()) {
      const std::size_t needed = FindOption(row.needs);
      const std::size_t orNeeded = row.orNeeds.empty() ? kOptionCount : FindOption(row.orNeeds);
      if (!given.Given(needed) && (orNeeded == kOptionCount || !given.Given(orNeeded))) {
        std::string message = std::string(row.longName) + " only goes with " + WithValue(needed);
        if (orNeeded != kOptionCount) message += " or " + WithValue(orNeeded);
        return message;
      }
    }
  }
  return std::nullopt;
}

}  // namespace armorchance::cli
