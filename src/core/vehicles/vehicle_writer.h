#pragma once
// Vehicles written as files hold them, by every front end.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "services/loadout.h"
#include "services/target.h"

namespace armorchance::vehicles {

// One vehicle on one line: its "name", then "armor" and "kind" of every row,
// in the window's order; a kind by its name, or as the integer when it names
// no kind of its row.
std::string VehicleJson(std::string_view name, const Target& target);

// Why a loadout of these shells cannot be written, as the end of a sentence
// about it ("carries \"AP\" twice"); none when it has from one shell to one
// of each shell type, each type once, as the reader takes it.
std::optional<std::string> ShellsFault(std::span<const LoadoutShell> shells);

// One loadout on one line: its "name", then its "shells" in order, each its
// "shell" by name and its "penetration" text.
std::string LoadoutJson(std::string_view name, std::span<const LoadoutShell> shells);

// A library: the vehicles' objects as given, one to a line, in an array
// while there is no loadout; else an object of "vehicles" and "loadouts",
// each such an array.
std::string LibraryText(std::span<const std::string> vehicleJson,
                        std::span<const std::string> loadoutJson = {});
std::string LibraryText(std::span<const std::string_view> vehicleJson,
                        std::span<const std::string_view> loadoutJson);

}  // namespace armorchance::vehicles
