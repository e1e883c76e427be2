// The rules of a library's object and of its loadouts: which keys there
// are and that each is given once, what a loadout's shells must be, and that
// loadouts' names are unique as vehicles' are.

#include <algorithm>
#include <span>

#include "rules/choice_names.h"
#include "rules/choices.h"
#include "text/json_string.h"
#include "text/unicode.h"
#include "vehicles/reading.h"
#include "vehicles/rule_scalars.h"

namespace armorchance::vehicles {
namespace {

// Joins the keys with ", " in their order, so {"a", "b"} gives "a, b" and an empty span gives an
// empty string; it is used to list the allowed keys when an unknown key is refused.
std::string List(std::span<const std::string_view> keys) {
  std::string list;
  for (std::string_view k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
  return list;
}

// A shell type by its name as the core spells it, else in any letter case.
std::optional<int> ShellOf(std::string_view name) {
  // The exact spelling from ShellName is tried first, so the core's own name wins before
  // FindShell's caseless lookup is consulted.
  for (int s = 0; s < kShellTypeCount; ++s) {
    if (ShellName(s) == name) return s;
  }
  return FindShell(name);
}

}  // namespace

// Counts the loadouts in out_, so it names the last one emplaced: with two kept and a third
// emplaced it says "loadout 3 of the library". Loadouts therefore emplaces before calling Loadout,
// and its own non-object message uses before + 1 instead.
std::string Reading::LoadoutNumber() const {
  return "loadout " + std::to_string(out_.loadouts.size()) + " of the library";
}

// A key of `keys`, in `where` ("loadout 2 of the library"), once each.
bool Reading::TakeKey(std::span<const std::string_view> keys, std::string_view key, std::size_t at,
                      std::string_view noun, const std::string& where, unsigned& given,
                      std::size_t& k) {
  // A key's position in `keys` is its bit in `given`: if "shells" is at index 1, it sets given to
  // 0b10, and a second "shells" finds that bit set and is refused. `k` is written only when the
  // key is accepted.
  const auto it = std::find(keys.begin(), keys.end(), key);
  if (it == keys.end()) {
    return Refuse(at, "unknown key " + MessageQuoted(key) + " in " + where + "; the keys of a " +
                          std::string(noun) + " are " + List(keys));
  }
  k = static_cast<std::size_t>(it - keys.begin());
  if (given & (1u << k)) return Refuse(at, "key " + MessageQuoted(key) + " is given twice");
  given |= 1u << k;
  return true;
}

// The library's object, from its first key: each key an array.
bool Reading::LibraryObject(std::string_view key, std::size_t at) {
  // The caller has already read the first key, which is why the loop is do-while: that key is
  // handled before NextKey fetches the rest.
  unsigned given = 0;
  do {
    std::size_t k = 0;
    if (!TakeKey(kLibraryKeyNames, key, at, "library", "the library", given, k)) return false;
    JsonValue value;
    if (!c_.Value(value)) return false;
    if (value.type != JsonValue::Type::kArray) {
      return Refuse(value.at, MessageQuoted(kLibraryKeyNames[k]) + " must be an array of " +
                                  (k == 0 ? "vehicles" : "loadouts") + ", not " + Describe(value));
    }
    // Index 0 holds the vehicles' array and any other index the loadouts'. A repeated key never
    // gets here, because TakeKey refuses it.
    if (!(k == 0 ? Vehicles() : Loadouts())) return false;
  } while (c_.NextKey(key, at));
  return Ok();
}

bool Reading::Loadouts() {
  // The array's depth is taken before its items and is handed to Aside with the start of each
  // element set aside.
  const int depth = c_.Depth();
  while (c_.NextItem()) {
    JsonValue value;
    if (!c_.Value(value)) return false;
    // The number of loadouts kept so far. The element is number before + 1, and Aside records this
    // count as its `before`.
    const std::size_t before = out_.loadouts.size();
    if (value.type != JsonValue::Type::kObject) {
      Refuse(value.at,
             "loadout " + std::to_string(before + 1) + " of the library is not a JSON object");
    } else {
      LoadoutRead& loadout = out_.loadouts.emplace_back();
      loadout.begin = value.at;
      if (Loadout(loadout)) continue;
      // A loadout that Loadout refuses is removed again, so out_.loadouts holds only loadouts that
      // were read whole.
      out_.loadouts.pop_back();
    }
    // Reached both for a non-object and for a refused loadout. A false result means the fault
    // belongs to the whole text, and the reading stops.
    if (!Aside(true, value.at, before, depth)) return false;
  }
  return Ok();
}

// The object is open; its keys until its "}".
bool Reading::Loadout(LoadoutRead& loadout) {
  unsigned given = 0;
  // Passed through Shells to each Shell, so the shell types are gathered across all of this
  // loadout's shell objects.
  unsigned typesGiven = 0;
  std::string_view key;
  std::size_t at = 0;
  while (c_.NextKey(key, at)) {
    std::size_t k = 0;
    if (!TakeKey(kLoadoutKeyNames, key, at, "loadout", LoadoutNumber(), given, k)) return false;
    JsonValue value;
    if (!c_.Value(value)) return false;
    if (k == 0) {
      if (value.type != JsonValue::Type::kString) {
        return Refuse(value.at, "\"name\" must be a string, not " + Describe(value));
      }
      loadout.name.assign(value.text);
      loadout.nameAt = value.at;
    } else if (value.type != JsonValue::Type::kArray) {
      return Refuse(value.at,
                    "\"shells\" must be an array of shells, each an object of \"shell\" and "
                    "\"penetration\", not " +
                        Describe(value));
    } else if (!Shells(loadout, typesGiven)) {
      return false;
    }
  }
  // The key loop also ends when the cursor finds a fault, so EndAt is read only after Ok confirms
  // there is none.
  if (!Ok()) return false;
  // One past the closing "}", so [begin, end) covers the object's text.
  loadout.end = c_.EndAt() + 1;
  // An empty string name is refused the same way as a missing name.
  if (loadout.name.empty()) return Refuse(loadout.begin, LoadoutNumber() + " has no \"name\"");
  if (loadout.shells.empty()) return Refuse(loadout.begin, LoadoutNumber() + " has no shells");
  // Only kRefused checks the names. CaselessKey makes names that differ in letter case or form
  // share one key, so the insert of a second such name fails and the refusal points at that second
  // name.
  if (clashes_ == NameClashes::kRefused &&
      !loadoutNames_.insert(CaselessKey(loadout.name)).second) {
    return Refuse(loadout.nameAt,
                  "the loadout name " + MessageQuoted(loadout.name) +
                      " is given twice (names are the same in any letter case or form)");
  }
  return true;
}

bool Reading::Shells(LoadoutRead& loadout, unsigned& typesGiven) {
  while (c_.NextItem()) {
    JsonValue value;
    if (!c_.Value(value)) return false;
    if (value.type != JsonValue::Type::kObject) {
      return Refuse(value.at, "shell " + std::to_string(loadout.shells.size() + 1) + " of " +
                                  LoadoutNumber() + " is not a JSON object");
    }
    // Emplaced before Shell so that Shell can work on back(), and so "shell N" counts this shell.
    loadout.shells.emplace_back();
    if (!Shell(loadout, typesGiven, value.at)) return false;
  }
  return Ok();
}

// The object at `at` is open; its keys until its "}".
bool Reading::Shell(LoadoutRead& loadout, unsigned& typesGiven, std::size_t at) {
  LoadoutShell& shell = loadout.shells.back();
  const std::string which =
      "shell " + std::to_string(loadout.shells.size()) + " of " + LoadoutNumber();
  unsigned given = 0;
  std::string_view key;
  std::size_t keyAt = 0;
  while (c_.NextKey(key, keyAt)) {
    std::size_t k = 0;
    if (!TakeKey(kShellKeyNames, key, keyAt, "shell", which, given, k)) return false;
    JsonValue value;
    if (!c_.Value(value)) return false;
    // Index 1 is "penetration". ReadText stores its text in penetrationText or returns a message,
    // and `continue` skips the shell-name checks.
    if (k == 1) {
      const std::optional<std::string> error = ReadText(
          value, [] { return std::string("\"penetration\""); }, shell.penetrationText);
      if (error) return Refuse(value.at, *error);
      continue;
    }
    if (value.type != JsonValue::Type::kString) {
      return Refuse(value.at, "\"shell\" must be a shell name, not " + Describe(value));
    }
    const std::optional<int> type = ShellOf(value.text);
    if (!type) {
      return Refuse(value.at, "unknown shell " + MessageQuoted(value.text) + "; the shells are " +
                                  ShellList());
    }
    // One bit per shell type index. A later shell object of the same loadout naming this type
    // finds the bit set; the message spells the type as ShellName does, even if the text used
    // another letter case.
    const unsigned bit = 1u << *type;
    if (typesGiven & bit) {
      return Refuse(value.at, "the shell " + MessageQuoted(*ShellName(*type)) +
                                  " is given twice in " + LoadoutNumber() +
                                  " (a loadout carries each shell type once)");
    }
    typesGiven |= bit;
    shell.shellTypeIndex = *type;
  }
  if (!Ok()) return false;
  // Once "}" is reached, every key in kShellKeyNames must have its bit set in `given`. The first
  // missing key, in list order, is refused at the object's start.
  for (std::size_t k = 0; k < kShellKeyNames.size(); ++k) {
    if (!(given & (1u << k)))
      return Refuse(at, which + " has no " + MessageQuoted(kShellKeyNames[k]));
  }
  return true;
}

}  // namespace armorchance::vehicles
