#pragma once
// The text of --help: the usage lines, one entry for each option of the
// table (cli/options.h), the start values, the batch keys and examples.

#include <string>

namespace armorchance::cli {

std::string UsageText();

}  // namespace armorchance::cli
