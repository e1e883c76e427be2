#pragma once
// Saves into a library: a vehicle by --save-vehicle, a loadout by
// --save-loadout, each under a lock held from the read to the rename.

#include <ostream>

#include "cli/command_line.h"

namespace armorchance::cli {

// Stores the request's vehicle or loadout in its library; the exit status.
// A save that is refused or cannot be kept leaves the old file as it was.
int SaveToLibrary(const CliRequest& request, std::ostream& err);

}  // namespace armorchance::cli
