#pragma once
// What reading a vehicle file, a library or a batch line gives: the vehicles
// with their inputs, or the first fault and where it is.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/loadout.h"
#include "services/target.h"

namespace armorchance::vehicles {

// The keys of a vehicle's object, which are those of a batch line.
enum class InputKey { kGame, kShell, kDeflection, kPenetration, kArmor, kKind, kName };
inline constexpr int kInputKeyCount = 7;
inline constexpr std::array<std::string_view, kInputKeyCount> kInputKeyNames = {
    "game", "shell", "deflection", "penetration", "armor", "kind", "name"};
constexpr std::string_view KeyName(InputKey key) {
  return kInputKeyNames[static_cast<std::size_t>(key)];
}

// The keys of a library's object, of a loadout's and of a loadout's shell.
inline constexpr std::array<std::string_view, 2> kLibraryKeyNames = {"vehicles", "loadouts"};
inline constexpr std::array<std::string_view, 2> kLoadoutKeyNames = {"name", "shells"};
inline constexpr std::array<std::string_view, 2> kShellKeyNames = {"shell", "penetration"};

struct VehicleRead {
  std::optional<std::string> name;
  Target target;           // the start values with the object's keys over them
  std::size_t begin = 0;   // the object's "{" in the text
  std::size_t end = 0;     // one past its "}"
  std::size_t nameAt = 0;  // the name's value in the text, when there is one
  unsigned keysGiven = 0;  // a bit for each InputKey the object gives
};

// Whether a library may hold two names that are one in any letter case or
// form (vehicles/vehicle_names.h): a file is refused for it, but a library
// its owner saved under older rules is read, so as never to lock them out.
enum class NameClashes { kRefused, kKept };

// A saved loadout: a name and its shells, each shell type at most once.
struct LoadoutRead {
  std::string name;
  std::vector<LoadoutShell> shells;
  std::size_t begin = 0;   // the object's "{" in the text
  std::size_t end = 0;     // one past its "}"
  std::size_t nameAt = 0;  // the name's value in the text
};

struct VehicleText {
  // An array of vehicles, or an object of "vehicles" and "loadouts": every
  // vehicle and every loadout has a name.
  bool library = false;
  std::vector<VehicleRead> vehicles;
  std::vector<LoadoutRead> loadouts;
};

struct ReadFault {
  // A fault of the text as a whole (a byte-order mark, no value at all), at
  // a place in the text as JSON (UTF-8, the grammar), or of what the JSON
  // says.
  enum class Layer { kText, kJson, kContent };
  Layer layer = Layer::kContent;
  std::size_t offset = 0;  // where in the text the fault begins, in bytes
  std::string message;     // without the place: "unknown key \"armour\"; the keys are ..."
};

// A byte offset as a person counts: lines from 1, and columns in bytes from 1.
struct TextPlace {
  std::size_t line = 1;
  std::size_t column = 1;
};
TextPlace PlaceOf(std::string_view text, std::size_t offset);

}  // namespace armorchance::vehicles
