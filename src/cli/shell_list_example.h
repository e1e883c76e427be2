#pragma once
// An example of the command line's list of shell types.

#include <string>

namespace armorchance::cli {

// A comma list of shell types as -s takes it with --sweep: "ap,apcr,heat".
std::string ShellListExample();

}  // namespace armorchance::cli
