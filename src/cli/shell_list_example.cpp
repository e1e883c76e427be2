/*
 * Joins the first, fourth and seventh shell type names, lowered, with commas.
 */
#include "cli/shell_list_example.h"

#include "rules/choices.h"
#include "text/letter_case.h"

namespace armorchance::cli {

std::string ShellListExample() {
  return Lowered(kShellTypeNames[0]) + "," + Lowered(kShellTypeNames[3]) + "," +
         Lowered(kShellTypeNames[6]);
}

}  // namespace armorchance::cli
