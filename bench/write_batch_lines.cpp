// Writes batch lines for timing the command line as a process:
//   write_batch_lines full|varied COUNT > lines.jsonl
//   armorchance-cli --batch --format json < lines.jsonl > /dev/null 2>&1

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "varied_lines.h"

int main(int argc, char** argv) {
  const std::string_view kind = argc > 1 ? argv[1] : "full";
  const std::size_t count = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 100000;
  if (kind != "full" && kind != "varied") {
    std::cerr << "usage: write_batch_lines full|varied [COUNT]\n";
    return 2;
  }
  const auto lines = kind == "full" ? armorchance::testing_support::FullLines(count, 20240611)
                                    : armorchance::testing_support::VariedLines(count, 20240611);
  for (const auto& line : lines) std::cout << line.json << '\n';
  return std::cout ? 0 : 1;
}
