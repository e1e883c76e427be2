#include <iostream>

#include "cli/command_line.h"
#include "cli/run_cli.h"

int main(int argc, char* argv[]) {
  // The batch reads and writes through the C++ streams only; an answer from
  // the arguments alone writes one block and starts quicker without this.
  if (!armorchance::cli::AnsweredFromArguments(argc, argv)) std::ios::sync_with_stdio(false);
  return armorchance::cli::RunCli(argc, argv, std::cin, std::cout, std::cerr);
}
