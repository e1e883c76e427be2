#pragma once
// Vehicles written as files hold them, by every front end.

#include <span>
#include <string>
#include <string_view>

#include "services/target.h"

namespace armorchance::vehicles {

// One vehicle on one line: its "name", then "armor" and "kind" of every row,
// in the window's order; a kind by its name, or as the integer when it names
// no kind of its row.
std::string VehicleJson(std::string_view name, const Target& target);

// A library: the vehicles' objects as given, one to a line, in an array.
std::string LibraryText(std::span<const std::string> vehicleJson);

}  // namespace armorchance::vehicles
