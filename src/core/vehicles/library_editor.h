#pragma once
// The one editor of a library, for every front end: the stored text and one
// edit give the new text, or a refusal in the core's words. The front end
// adds only how it keeps the text (a lock and a rename, a store).
//
// Every name that enters, by a save, a rename or an import, follows the
// name rules (vehicles/vehicle_names.h). An entry that cannot be read is
// set aside: named in a note, written again exactly as it was stored, the
// others usable. No edit writes a text the reader would refuse, nor one
// longer than kMaxLibraryBytes.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "services/loadout.h"
#include "services/target.h"
#include "vehicles/vehicle_read.h"

namespace armorchance::vehicles {

// The most a vehicle file, a library or a batch line may hold.
inline constexpr std::size_t kMaxLibraryBytes = std::size_t{16} << 20;

// "16 MB (16777216 bytes)", as messages name the bound.
std::string SizeLimitText();

enum class Shelf { kVehicles, kLoadouts };

// What to do with an imported entry whose name the shelf has already.
enum class TakenAnswer {
  kReplace,   // the stored entry gives way to the imported one
  kKeepBoth,  // the imported one comes in as "Name (2)", "Name (3)", ...
  kSkip,      // the stored entry stays, the imported one does not come in
};

struct SaveVehicle {
  std::string name;
  Target target;
  bool replace = false;  // replace the vehicle of this name, else refuse to
};

struct SaveLoadout {
  std::string name;
  std::vector<LoadoutShell> shells;
  bool replace = false;
};

struct RenameEntry {
  Shelf shelf = Shelf::kVehicles;
  std::string from;  // found as a name is found: exactly, else in any case or form
  std::string to;
};

struct DeleteEntry {
  Shelf shelf = Shelf::kVehicles;
  std::string name;
};

// The vehicles and loadouts of a vehicle file (a library or one named
// vehicle); `answer` is asked once for each whose name is taken.
struct ImportFile {
  std::string_view text;
  std::function<TakenAnswer(Shelf shelf, std::string_view name)> answer;
};

using LibraryEdit = std::variant<SaveVehicle, SaveLoadout, RenameEntry, DeleteEntry, ImportFile>;

struct EditRefusal {
  enum class Why {
    kUnreadable,   // the stored text is no library: `fault` says why
    kNotALibrary,  // it holds one vehicle
    kName,         // a name the rules refuse
    kTaken,        // a save without replace, or a rename, onto a name there already
    kClash,        // the name would be one with several stored names
    kNotFound,     // a rename or delete of a name the shelf does not have
    kSetAside,     // a rename of an entry that cannot be read
    kShells,       // a loadout the reader would refuse
    kTooLarge,     // the text would pass kMaxLibraryBytes
  };
  Why why = Why::kUnreadable;
  std::string message;             // "a vehicle named \"Tiger\" is there already (...)"
  std::optional<ReadFault> fault;  // kUnreadable: the stored text's first fault
  std::string takenName;           // kTaken: the stored name
};

struct EditedLibrary {
  std::string text;
  // What the edit passed over or set aside, each a sentence without its
  // end: "vehicle 3 of the library cannot be read (...) and is kept as stored".
  std::vector<std::string> notes;
};

// `stored` is none while the library has not been made.
std::variant<EditedLibrary, EditRefusal> EditLibrary(std::optional<std::string_view> stored,
                                                     const LibraryEdit& edit,
                                                     std::size_t limit = kMaxLibraryBytes);

}  // namespace armorchance::vehicles
