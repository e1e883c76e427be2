// Writes a completion template with the command line's options and names
// filled in, so that the shell completions offer exactly the options, games,
// shells, rows and kinds that armorchance-cli takes. The templates hold the
// shell's logic; the option table (src/cli/options.h) gives:
//   @OPTIONS@          every option's names, space-separated
//   @GAME_OPTIONS@ ... the options whose value is of that kind, as a bash
//                      case pattern ("-g | --game"); one for each kind of
//                      kValueKindNames, in capitals
//   @ZSH_OPTIONS@      an _arguments line for each option, one a line, its
//                      value completed by $armorchance_values[KIND]
// and the names: @GAMES@, @SHELLS@, @ROWS@, @HIT_ROW_KINDS@, @CUPOLA_KINDS@,
// @FORMATS@ and @SWITCH_WORDS@, space-separated; and @LIBRARY_NAMES_AWK@, the
// text of the awk program given third, which reads the names of a library.

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "cli/result_output.h"
#include "rules/choice_names.h"

namespace {

using namespace armorchance::cli;

// The names' lists say "a, b, c"; a shell word list wants "a b c".
std::string Words(std::string list) {
  std::string words;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == ',' && i + 1 < list.size() && list[i + 1] == ' ') continue;
    words.push_back(list[i]);
  }
  return words;
}

template <typename T, std::size_t N>
std::string Words(const std::pair<std::string_view, T> (&words)[N]) {
  std::string out;
  for (const auto& [word, value] : words) out += (out.empty() ? "" : " ") + std::string(word);
  return out;
}

std::string Upper(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string AllOptionNames() {
  std::string out;
  for (const OptionRow& option : kOptions) {
    for (std::string_view name : {option.shortName, option.longName}) {
      if (!name.empty()) out += (out.empty() ? "" : " ") + std::string(name);
    }
  }
  return out;
}

std::string CasePattern(ValueKind kind) {
  std::string out;
  for (const OptionRow& option : kOptions) {
    if (option.value != kind) continue;
    for (std::string_view name : {option.shortName, option.longName}) {
      if (!name.empty()) out += (out.empty() ? "" : " | ") + std::string(name);
    }
  }
  return out;
}

// A text in single quotes for zsh, a quote in it written '"'"'.
std::string Quoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\"'\"'") : std::string(1, c);
  return out + "'";
}

// "[summary]", with what _arguments would read otherwise escaped.
std::string Description(std::string_view summary) {
  std::string out = "[";
  for (char c : summary) {
    if (c == '[' || c == ']' || c == ':' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + "]";
}

// One word of _arguments for one option: '(-g --game)'{-g+,--game=}'[the
// game]:NAME:'"$armorchance_values[game]".
std::string ZshArgument(const OptionRow& option) {
  const std::string shortName(option.shortName);
  const std::string longName(option.longName);
  const bool hasShort = !shortName.empty();
  std::string exclusion;
  if (option.form == OptionForm::kExit) {
    exclusion = "(- *)";
  } else if (option.form == OptionForm::kRepeatable) {
    exclusion = "*";
  } else if (hasShort) {
    exclusion = "(" + shortName + " " + longName + ")";
  }
  const std::string description = Description(option.summary);
  const std::string value = std::string("\"$armorchance_values[") +
                            std::string(kValueKindNames[static_cast<std::size_t>(option.value)]) +
                            "]\"";
  const std::string argument = ":" + std::string(option.valueName) + ":";
  switch (option.form) {
    case OptionForm::kFlag:
    case OptionForm::kExit:
      if (!hasShort) return Quoted(exclusion + longName + description);
      return Quoted(exclusion) + "{" + shortName + "," + longName + "}" + Quoted(description);
    case OptionForm::kSwitch: {
      // The short name is a flag alone; the long one takes its value after "=".
      std::string line = Quoted(exclusion + longName + "=-" + description + ":" + argument) + value;
      if (hasShort) line = Quoted(exclusion + shortName + description) + " \\\n  " + line;
      return line;
    }
    case OptionForm::kValue:
    case OptionForm::kRepeatable:
      if (!hasShort) return Quoted(exclusion + longName + "=" + description + argument) + value;
      return Quoted(exclusion) + "{" + shortName + "+," + longName + "=}" +
             Quoted(description + argument) + value;
  }
  return {};
}

std::string ZshArguments() {
  std::string out;
  for (const OptionRow& option : kOptions) {
    if (!out.empty()) out += " \\\n";
    out += "  " + ZshArgument(option);
  }
  return out;
}

void ReplaceAll(std::string& text, std::string_view key, const std::string& value) {
  for (std::size_t at = text.find(key); at != std::string::npos;
       at = text.find(key, at + value.size())) {
    text.replace(at, key.size(), value);
  }
}

// A placeholder left over: @WORD@ in capitals; empty when there is none.
std::string Leftover(const std::string& text) {
  for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1)) {
    std::size_t end = at + 1;
    while (end < text.size() && ((text[end] >= 'A' && text[end] <= 'Z') || text[end] == '_')) ++end;
    if (end > at + 1 && end < text.size() && text[end] == '@') return text.substr(at, end - at + 1);
  }
  return {};
}

// The whole of a file; nothing when it cannot be read.
std::optional<std::string> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "fill_names: cannot read " << path << "\n";
    return std::nullopt;
  }
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: fill_names TEMPLATE OUTPUT LIBRARY_NAMES_AWK\n";
    return 2;
  }
  const std::optional<std::string> read = ReadFile(argv[1]);
  const std::optional<std::string> awk = ReadFile(argv[3]);
  if (!read || !awk) return 1;
  // The templates hold the program in single quotes.
  if (awk->find('\'') != std::string::npos) {
    std::cerr << "fill_names: " << argv[3] << " holds a single quote\n";
    return 1;
  }
  std::string text = *read;
  ReplaceAll(text, "@LIBRARY_NAMES_AWK@", *awk);
  ReplaceAll(text, "@OPTIONS@", AllOptionNames());
  ReplaceAll(text, "@ZSH_OPTIONS@", ZshArguments());
  for (std::size_t k = 1; k < kValueKindNames.size(); ++k) {
    const std::string key = "@" + Upper(kValueKindNames[k]) + "_OPTIONS@";
    if (text.find(key) == std::string::npos) continue;
    const std::string pattern = CasePattern(static_cast<ValueKind>(k));
    if (pattern.empty()) {
      std::cerr << "fill_names: " << argv[1] << " uses " << key << ", but no option takes "
                << kValueKindNames[k] << "\n";
      return 1;
    }
    ReplaceAll(text, key, pattern);
  }
  ReplaceAll(text, "@GAMES@", Words(armorchance::GameList()));
  ReplaceAll(text, "@SHELLS@", Words(armorchance::ShellList()));
  ReplaceAll(text, "@ROWS@", Words(armorchance::RowList()));
  ReplaceAll(text, "@HIT_ROW_KINDS@", Words(armorchance::KindList(0)));
  ReplaceAll(text, "@CUPOLA_KINDS@", Words(armorchance::KindList(armorchance::kCupolaInput)));
  ReplaceAll(text, "@FORMATS@", Words(kFormatNames));
  ReplaceAll(text, "@SWITCH_WORDS@", Words(kSwitchWords));
  if (const std::string left = Leftover(text); !left.empty()) {
    std::cerr << "fill_names: " << argv[1] << " holds " << left << ", which names nothing\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << text;
  out.close();
  if (!out) {
    std::cerr << "fill_names: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
