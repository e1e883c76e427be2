// The rules of a library's object and of its loadouts: which keys there
// are and that each is given once, what a loadout's shells must be, and that
// loadouts' names are unique as vehicles' are.

#include <algorithm>
#include <span>

#include "rules/choice_names.h"
#include "rules/choices.h"
#include "text/json_string.h"
#include "text/unicode.h"
#include "vehicles/rule_scalars.h"
#include "vehicles/vehicle_rules.h"

namespace armorchance::vehicles {
namespace {

// Joins the keys with ", ", so {"a", "b"} gives "a, b"; this lists the allowed keys after an
// unknown one is refused.
std::string List(std::span<const std::string_view> keys) {
  std::string list;
  for (std::string_view k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
  return list;
}

// The key's position in `keys`, which TakeKey uses as its bit; nullopt when the key is not listed.
std::optional<std::size_t> IndexOf(std::span<const std::string_view> keys, std::string_view key) {
  const auto it = std::find(keys.begin(), keys.end(), key);
  if (it == keys.end()) return std::nullopt;
  return static_cast<std::size_t>(it - keys.begin());
}

// A shell type by its name as the core spells it, else in any letter case.
std::optional<int> ShellOf(std::string_view name) {
  // The core's exact spelling is tried before FindShell's caseless lookup.
  for (int s = 0; s < kShellTypeCount; ++s) {
    if (ShellName(s) == name) return s;
  }
  return FindShell(name);
}

}  // namespace

// Counts read_.loadouts, so it names the loadout that LoadoutsValue emplaced last, which is the
// one currently being read.
std::string VehicleRules::LoadoutNumber() const {
  return "loadout " + std::to_string(read_.loadouts.size()) + " of the library";
}

// Keys and values arrive as separate events, so the accepted index is stored through `taken` into
// libraryKey_, loadoutKey_ or shellKey_ for the value event that follows; a refused key leaves it
// unchanged.
bool VehicleRules::TakeKey(std::span<const std::string_view> keys, std::string_view key,
                           std::size_t at, std::string_view noun, const std::string& where,
                           unsigned& given, std::size_t& taken) {
  const std::optional<std::size_t> k = IndexOf(keys, key);
  if (!k) {
    return Refuse(at, "unknown key " + MessageQuoted(key) + " in " + where + "; the keys of a " +
                          std::string(noun) + " are " + List(keys));
  }
  if (given & (1u << *k)) return Refuse(at, "key " + MessageQuoted(key) + " is given twice");
  given |= 1u << *k;
  taken = *k;
  return true;
}

// libraryKeysGiven_ persists across all keys of the library object, so a second "vehicles" or
// "loadouts" is refused.
bool VehicleRules::LibraryKey(std::string_view key, std::size_t at) {
  return TakeKey(kLibraryKeyNames, key, at, "library", "the library", libraryKeysGiven_,
                 libraryKey_);
}

// An array moves place_ to the vehicles (index 0) or the loadouts, so the events of its elements
// go to the matching handlers.
bool VehicleRules::LibraryValue(const Scalar& value, std::size_t at) {
  if (value.type == Scalar::Type::kArray) {
    place_ = libraryKey_ == 0 ? Place::kLibrary : Place::kLoadouts;
    return true;
  }
  return Refuse(at, MessageQuoted(kLibraryKeyNames[libraryKey_]) + " must be an array of " +
                        (libraryKey_ == 0 ? "vehicles" : "loadouts") + ", not " + Describe(value));
}

// One handler for every "]". The vehicles' or loadouts' array returns to the library object when
// the library is an object, and otherwise ends the reading; the shells' array returns to its
// loadout; any other place ends it.
bool VehicleRules::EndArrayOfLibrary() {
  switch (place_) {
    case Place::kLibrary:
    case Place::kLoadouts:
      place_ = objectForm_ ? Place::kLibraryObject : Place::kDone;
      return true;
    case Place::kShells:
      place_ = Place::kLoadout;
      return true;
    default:
      place_ = Place::kDone;
      return true;
  }
}

// Each loadout object starts with empty key and shell-type bits, because both are kept per
// loadout; kLoadout sends its keys to LoadoutKey.
bool VehicleRules::LoadoutsValue(const Scalar& value, std::size_t at) {
  if (value.type != Scalar::Type::kObject) {
    return Refuse(at, "loadout " + std::to_string(read_.loadouts.size() + 1) +
                          " of the library is not a JSON object");
  }
  LoadoutRead& loadout = read_.loadouts.emplace_back();
  loadout.begin = at;
  loadoutKeysGiven_ = 0;
  shellTypesGiven_ = 0;
  place_ = Place::kLoadout;
  return true;
}

bool VehicleRules::LoadoutKey(std::string_view key, std::size_t at) {
  return TakeKey(kLoadoutKeyNames, key, at, "loadout", LoadoutNumber(), loadoutKeysGiven_,
                 loadoutKey_);
}

// back() is the loadout that LoadoutsValue opened. A "shells" array switches to kShells, so its
// elements reach ShellsValue.
bool VehicleRules::LoadoutValue(const Scalar& value, std::size_t at) {
  LoadoutRead& loadout = read_.loadouts.back();
  if (loadoutKey_ == 0) {
    if (value.type != Scalar::Type::kString) {
      return Refuse(at, "\"name\" must be a string, not " + Describe(value));
    }
    loadout.name.assign(value.text);
    loadout.nameAt = at;
    return true;
  }
  if (value.type != Scalar::Type::kArray) {
    return Refuse(at,
                  "\"shells\" must be an array of shells, each an object of \"shell\" and "
                  "\"penetration\", not " +
                      Describe(value));
  }
  place_ = Place::kShells;
  return true;
}

// `at` is the offset of "}", and end is one past it. place_ returns to kLoadouts before the
// checks, so the state is back at the array whatever they decide.
bool VehicleRules::EndLoadout(std::size_t at) {
  LoadoutRead& loadout = read_.loadouts.back();
  loadout.end = at + 1;
  place_ = Place::kLoadouts;
  if (loadout.name.empty()) return Refuse(loadout.begin, LoadoutNumber() + " has no \"name\"");
  if (loadout.shells.empty()) {
    return Refuse(loadout.begin, LoadoutNumber() + " has no shells");
  }
  // Only kRefused checks the names; CaselessKey makes names that differ in letter case or form
  // collide, so the second such name is refused at nameAt.
  if (clashes_ == NameClashes::kRefused &&
      !loadoutNames_.insert(CaselessKey(loadout.name)).second) {
    return Refuse(loadout.nameAt,
                  "the loadout name " + MessageQuoted(loadout.name) +
                      " is given twice (names are the same in any letter case or form)");
  }
  return true;
}

// The message number is size() + 1 because this shell is not yet emplaced. shellAt_ is kept for
// EndShell's missing-key message, and shellKeysGiven_ is reset per shell, while shellTypesGiven_
// spans the whole loadout.
bool VehicleRules::ShellsValue(const Scalar& value, std::size_t at) {
  const std::vector<LoadoutShell>& shells = read_.loadouts.back().shells;
  if (value.type != Scalar::Type::kObject) {
    return Refuse(at, "shell " + std::to_string(shells.size() + 1) + " of " + LoadoutNumber() +
                          " is not a JSON object");
  }
  read_.loadouts.back().shells.emplace_back();
  shellAt_ = at;
  shellKeysGiven_ = 0;
  place_ = Place::kShell;
  return true;
}

bool VehicleRules::ShellKey(std::string_view key, std::size_t at) {
  const std::string where =
      "shell " + std::to_string(read_.loadouts.back().shells.size()) + " of " + LoadoutNumber();
  return TakeKey(kShellKeyNames, key, at, "shell", where, shellKeysGiven_, shellKey_);
}

// shellKey_ 1 is "penetration", whose text ReadText stores or refuses; any other value is the
// shell's name.
bool VehicleRules::ShellValue(const Scalar& value, std::size_t at) {
  LoadoutShell& shell = read_.loadouts.back().shells.back();
  if (shellKey_ == 1) {
    const std::optional<std::string> error = ReadText(
        value, [] { return std::string("\"penetration\""); }, shell.penetrationText);
    return error ? Refuse(at, *error) : true;
  }
  if (value.type != Scalar::Type::kString) {
    return Refuse(at, "\"shell\" must be a shell name, not " + Describe(value));
  }
  const std::optional<int> type = ShellOf(value.text);
  if (!type) {
    return Refuse(at,
                  "unknown shell " + MessageQuoted(value.text) + "; the shells are " + ShellList());
  }
  // One bit per type index. A type repeated within the same loadout finds its bit set in
  // shellTypesGiven_ and is refused.
  const unsigned bit = 1u << *type;
  if (shellTypesGiven_ & bit) {
    return Refuse(at, "the shell " + MessageQuoted(*ShellName(*type)) + " is given twice in " +
                          LoadoutNumber() + " (a loadout carries each shell type once)");
  }
  shellTypesGiven_ |= bit;
  shell.shellTypeIndex = *type;
  return true;
}

// place_ goes back to kShells first, so the next element or "]" is taken there. Every key of
// kShellKeyNames must then have its bit set, and the first missing one is refused at shellAt_.
bool VehicleRules::EndShell(std::size_t) {
  place_ = Place::kShells;
  const std::string which =
      "shell " + std::to_string(read_.loadouts.back().shells.size()) + " of " + LoadoutNumber();
  for (std::size_t k = 0; k < kShellKeyNames.size(); ++k) {
    if (!(shellKeysGiven_ & (1u << k))) {
      return Refuse(shellAt_, which + " has no " + MessageQuoted(kShellKeyNames[k]));
    }
  }
  return true;
}

}  // namespace armorchance::vehicles
