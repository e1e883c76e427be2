/*
 * Builds the example shell list for the command line's help, and the name or number that names a
 * choice.
 */
#include "cli/names.h"

#include "rules/choices.h"
#include "text/letter_case.h"

namespace armorchance::cli {

std::string ShellListExample() {
  // Each name is lowered, so the example shows how -s is typed, whatever case the core spells the
  // names in.
  return Lowered(kShellTypeNames[0]) + "," + Lowered(kShellTypeNames[3]) + "," +
         Lowered(kShellTypeNames[6]);
}

std::string NameOrIndex(std::optional<std::string_view> name, int index) {
  // A choice without a name shows its index in decimal, as 3 giving "3".
  return name ? std::string(*name) : std::to_string(index);
}

}  // namespace armorchance::cli
