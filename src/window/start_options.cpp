/*
 * Looks through the arguments for the program's own help and version options and prints the answer
 * to the first one found, before Qt sees the arguments.
 */
#include "window/start_options.h"

#include <cstdio>
#include <string_view>

#ifndef ARMORCHANCE_VERSION
// Used when the build defines no version.
#define ARMORCHANCE_VERSION "unknown"
#endif

namespace armorchance {
namespace {

constexpr const char* kHelp =
    "Usage: armorchance [OPTION]\n"
    "Opens the window \"Armor Penetration Chance\": the chance that a shell penetrates a\n"
    "vehicle's armor under the rules of the tabletop wargames Steelmarch and TVK.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "The window has no other options of its own. It takes the options every Qt\n"
    "program takes, such as -platform NAME and -display DISPLAY.\n"
    "armorchance-cli gives the same results on the command line.\n";

}  // namespace

std::optional<int> AnswerStartOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const char* answer = nullptr;
    if (argument == "-h" || argument == "--help") {
      answer = kHelp;
    } else if (argument == "--version") {
      answer = "armorchance " ARMORCHANCE_VERSION "\n";
    } else {
      // Any other argument is skipped and left for Qt to read.
      continue;
    }
    // The status is 1 when fputs or fflush fails. Arguments after the first match are not looked
    // at.
    const bool written = std::fputs(answer, stdout) >= 0 && std::fflush(stdout) == 0;
    return written ? 0 : 1;
  }
  return std::nullopt;
}

}  // namespace armorchance
