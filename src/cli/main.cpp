#include <iostream>

#include "cli/run_cli.h"

int main(int argc, char* argv[]) {
  // The batch reads and writes through the C++ streams only.
  std::ios::sync_with_stdio(false);
  return armorchance::cli::RunCli(argc, argv, std::cin, std::cout, std::cerr);
}
