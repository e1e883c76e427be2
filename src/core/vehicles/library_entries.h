#pragma once
// A library read entry by entry, as the page reads the one it keeps: a
// vehicle or loadout that cannot be read is set aside, with its text as it
// was written and the reason, while the others are read as the command line
// reads them.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "services/loadout.h"
#include "services/target.h"
#include "vehicles/vehicle_read.h"

namespace armorchance::vehicles {

struct LibraryEntry {
  bool loadout = false;                             // an entry of "loadouts", else a vehicle
  std::string_view text;                            // the array's element as written
  std::optional<std::string> name;                  // its "name", where that is a string
  std::optional<Target> target;                     // a vehicle that is read
  std::optional<std::vector<LoadoutShell>> shells;  // a loadout that is read
  std::string fault;                                // why it is set aside
};

// The entries of a library (an array of vehicles, or an object of
// "vehicles" and "loadouts"), or of a file of one vehicle (an object), in
// order, the vehicles first; a fault for a text that is none of them, or not
// JSON. Names that are one in letter case or form are each read
// (NameClashes::kKept).
std::variant<std::vector<LibraryEntry>, ReadFault> ReadLibraryEntries(std::string_view text);

// The entry of the element at text[begin, end) of a library's array of
// vehicles or of loadouts, read alone.
LibraryEntry ReadEntryAlone(std::string_view text, std::size_t begin, std::size_t end,
                            bool loadout);

// The note that names an entry that cannot be read, by its place on its
// shelf from 1: "vehicle 2 of the library (\"Ferdinand\") cannot be read
// (...) and is kept as stored". Reads and edits alike leave such an entry as
// it was stored.
std::string SetAsideNote(const LibraryEntry& entry, std::size_t place);

}  // namespace armorchance::vehicles
