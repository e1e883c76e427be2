/*
 * Builds the --help text as one string. UsageText appends the usage lines, the prose paragraphs,
 * one entry for each row of kOptions, the start values and the examples, and each paragraph goes
 * through AppendWrapped, which fills words up to kHelpWidth. AppendOption lays out an option's
 * lead and hands its help text to AppendWrapped at kDescriptionColumn. StartValuesText renders
 * StartInputs() through the same name tables the parser uses, so the shown start values follow
 * those tables.
 */
#include "cli/usage_text.h"

#include <string_view>

#include "cli/command_line.h"
#include "cli/default_library.h"
#include "cli/options.h"
#include "rules/choice_names.h"
#include "rules/choices.h"
#include "services/deflection_wording.h"
#include "services/start_values.h"
#include "text/letter_case.h"

namespace armorchance::cli {
namespace {

// The widest line the wrapper builds by choice. A word that meets an empty line is placed without
// the width check, so a single over-long word still goes past this width.
constexpr std::size_t kHelpWidth = 79;
// The column where each option's help text starts. A lead of 25 characters or more leaves fewer
// than two blanks before it (25 + 2 > 26).
constexpr std::size_t kDescriptionColumn = 26;

// Words filled into lines of the help's width, each line starting at
// `indent` (the first after `lead`, which is padded to the indent).
void AppendWrapped(std::string& out, std::string lead, std::string_view text, std::size_t indent) {
  std::string line = std::move(lead);
  if (line.size() < indent) line.append(indent - line.size(), ' ');
  // Marks a line that holds no word after its indent yet, so the next word goes in without a
  // leading blank and without the width check.
  bool empty = true;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    start = end + 1;
    // A run of blanks gives empty words, which are skipped, so the run collapses to one blank.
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
  // The last line is always written, so an empty text still gives one line, holding only the
  // padded lead.
  out += line + "\n";
}

// "  -g, --game NAME" or "      --sweep FROM..TO", then the help text; a
// lead too long for its column has a line of its own.
void AppendOption(std::string& out, const OptionRow& option) {
  // Six blanks stand where a short name and its comma would be, so long names line up in both
  // forms.
  std::string lead =
      option.shortName.empty() ? "      " : "  " + std::string(option.shortName) + ", ";
  lead += option.longName;
  // A switch's value is only given after "=", which its help text explains.
  if (!option.valueName.empty() && option.form != OptionForm::kSwitch) {
    lead += " " + std::string(option.valueName);
  }
  // A lead too wide for the column is written alone. An empty lead is then padded to the column
  // for the help text.
  if (lead.size() + 2 > kDescriptionColumn) {
    out += lead + "\n";
    lead.clear();
  }
  AppendWrapped(out, lead, option.help(), kDescriptionColumn);
}

// The start values as -a and -k would give them: 10=5 round, 9=5/5r normal...
std::string StartValuesText() {
  // The start indices go straight into kGameNames and kShellTypeNames, so StartInputs() must give
  // indices inside those tables.
  const Target start = StartInputs();
  std::string out =
      "Start values: " + std::string(kGameNames[static_cast<std::size_t>(start.gameIndex)]) + ", " +
      std::string(kShellTypeNames[static_cast<std::size_t>(start.shellTypeIndex)]) + ", " +
      std::string(DeflectionWordingOf(start.deflection).full) + ", penetration " +
      start.penetrationText + "; rows";
  // Writes one "row=armor kind" pair for each input row, the first after a blank and the others
  // after commas. A kind index with no name prints "?".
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
  // The seven blanks of the second usage line put the program name under the one after "Usage: ".
  std::string out =
      "Usage: " + program + " [options]\n       " + program + " --batch [--format F] < lines\n\n";
  // An empty lead with indent 0 lets the prose paragraphs run the full help width from column 0.
  AppendWrapped(out, "",
                "Works out the chance that a hit penetrates, as the window's \"Calculate\" does, "
                "and prints the result as the window shows it (27.1%). Every input that is not "
                "given keeps the window's start value.",
                0);
  out += "\nOptions:\n";
  // Options are listed in the order of kOptions.
  for (const OptionRow& option : kOptions) AppendOption(out, option);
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
                "of them, each named, names unique in any letter case or Unicode form. The "
                "default library is " +
                    std::string(kDefaultLibraryPlace) + ".",
                0);
  // The examples take shell names by index and lower their case, so indices 0, 2 and 6 must exist
  // in kShellTypeNames.
  const auto shell = [](std::size_t i) { return Lowered(kShellTypeNames[i]); };
  out += "\nExamples:\n";
  // Every example is built from the name tables, so renaming an entry there changes the help text
  // with it. The batch example keeps the shell's name as the table spells it, inside the JSON.
  for (const std::string& example :
       {program + " -s " + shell(2) + " -p 10",
        program + " -g " + Lowered(kGameNames[1]) +
            " -d -a 10=9+3 -k 10=" + std::string(kHitRowKindNames[1]) + " --breakdown",
        program + " --compare -p 12", program + " --sweep 1..40 -s all --format csv",
        program + " --volley " + shell(0) + "=8x2," + shell(6) + "=12@50",
        program + " --save-vehicle Tiger -a 10=10/5r -a cupola=6",
        program + " --vehicle tiger --compare",
        "echo '{\"shell\":\"" + std::string(kShellTypeNames[6]) +
            "\",\"armor\":{\"cupola\":\"6\"}}' | " + program + " --batch"}) {
    out += "  " + example + "\n";
  }
  return out;
}

}  // namespace armorchance::cli
