/*
 * Checks a vehicle text against the rules as a parser's events arrive, one call per JSON token,
 * with place_ saying where the next event lands. Each object that opens a vehicle appends a
 * VehicleRead seeded with the start inputs. A key sets key_ or row_, and the value that follows is
 * read into that vehicle's target by KeyValue or RowValue. A file's root object waits in
 * kRootObject until its first key shows whether it is a library's or a vehicle's. Refuse keeps the
 * fault and returns false so the parser stops, and Start resets the reading state before each
 * text.
 */
#include "vehicles/vehicle_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <span>

#include "rules/choice_names.h"
#include "services/start_values.h"
#include "text/json_string.h"
#include "text/letter_case.h"
#include "text/unicode.h"
#include "vehicles/json_number.h"
#include "vehicles/rule_scalars.h"

namespace armorchance::vehicles {
namespace {

constexpr const auto& kKeyNames = kInputKeyNames;

// One bit per key in a vehicle's keysGiven, by the key's position in the enum: a key at position 3
// gives 8.
constexpr unsigned Bit(InputKey key) { return 1u << static_cast<int>(key); }

std::string KeyList() {
  std::string list;
  // The first name gets no separator because the list is still empty then, so "a" and "b" give "a,
  // b".
  for (std::string_view k : kKeyNames) list += (list.empty() ? "" : ", ") + std::string(k);
  return list;
}

// States the same bounds ReadChoice checks an integer against.
std::string IndexRange() {
  return "an item index from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX);
}

// A row by its name as written, else in any letter case. The names are
// looked up once: every row of every stored vehicle comes here.
std::optional<int> RowOf(std::string_view name) {
  // Built on the first call and kept, so RowName runs only once for each row.
  static const std::array<std::string_view, kInputRows> kNames = [] {
    std::array<std::string_view, kInputRows> names;
    for (int r = 0; r < kInputRows; ++r) names[static_cast<std::size_t>(r)] = RowName(r);
    return names;
  }();
  // An exact match is tried first and is cheap; only a name that differs goes on to FindRow.
  for (std::size_t r = 0; r < kNames.size(); ++r) {
    if (kNames[r] == name) return static_cast<int>(r);
  }
  return FindRow(name);
}

// A kind by its name as the core spells it, else in any letter case.
std::optional<int> KindOf(int row, std::string_view name) {
  // The cupola row has its own kind names; every other row shares the hit-row list, and the index
  // found is the position in that list.
  const std::span<const std::string_view> kinds =
      row == kCupolaInput ? std::span<const std::string_view>(kCupolaKindNames)
                          : std::span<const std::string_view>(kHitRowKindNames);
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    if (kinds[k] == name) return static_cast<int>(k);
  }
  return FindKind(row, name);
}

}  // namespace

// Counts bytes, not characters, from the start up to offset, clamped to the text's end; a newline
// moves to the next line and resets the column. For "ab\ncd" and offset 4, one newline is passed,
// then 'c' moves the column from 1 to 2.
TextPlace PlaceOf(std::string_view text, std::size_t offset) {
  TextPlace place;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++place.line;
      place.column = 1;
    } else {
      ++place.column;
    }
  }
  return place;
}

void VehicleRules::Start(Shape shape, NameClashes clashes) {
  shape_ = shape;
  clashes_ = clashes;
  place_ = Place::kRoot;
  read_.library = false;
  read_.vehicles.clear();
  read_.loadouts.clear();
  fault_.reset();
  names_.clear();
  objectForm_ = false;
  libraryKeysGiven_ = 0;
  loadoutNames_.clear();
}

// Returns false so that a handler can return Refuse(...) and stop the events in one step; the
// fault is of the content layer, not of the JSON.
bool VehicleRules::Refuse(std::size_t at, std::string message) {
  fault_ = ReadFault{ReadFault::Layer::kContent, at, std::move(message)};
  return false;
}

bool VehicleRules::BeginVehicle(std::size_t at) {
  // Made once from StartInputs, so every vehicle starts from the same values and a key left out
  // keeps its start value.
  static const Target kStart = StartInputs();
  VehicleRead& v = read_.vehicles.emplace_back();
  v.target = kStart;
  // Kept so that a library vehicle with no name can be refused at its own "{".
  v.begin = at;
  place_ = Place::kVehicle;
  return true;
}

bool VehicleRules::EndVehicle(std::size_t at) {
  VehicleRead& v = read_.vehicles.back();
  // One past the closing brace, so begin and end span the whole object.
  v.end = at + 1;
  if (!read_.library) {
    place_ = Place::kDone;
    return true;
  }
  place_ = Place::kLibrary;
  // The count after emplace_back is this vehicle's 1-based number: the second vehicle is "vehicle
  // 2".
  const std::string number = std::to_string(read_.vehicles.size());
  if (!v.name || v.name->empty()) {
    return Refuse(v.begin, "vehicle " + number + " of the library has no \"name\"");
  }
  // Names are compared by their caseless key, so two names that differ only in letter case clash;
  // under any other NameClashes setting no name is recorded.
  if (clashes_ == NameClashes::kRefused && !names_.insert(CaselessKey(*v.name)).second) {
    return Refuse(v.nameAt, "the name " + MessageQuoted(*v.name) +
                                " is given twice (names are the same in any letter case or form)");
  }
  return true;
}

bool VehicleRules::BeginObject(std::size_t at) {
  switch (place_) {
    case Place::kRoot:
      // A file's object is a vehicle's or a library's by its first key.
      if (shape_ == Shape::kFile) {
        rootAt_ = at;
        place_ = Place::kRootObject;
        return true;
      }
      // A batch line has no library form, so its object is a vehicle at once.
      return BeginVehicle(at);
    case Place::kLibrary:
      return BeginVehicle(at);
    case Place::kRootObject:
      break;
    case Place::kLibraryObject:
    case Place::kLoadouts:
    case Place::kLoadout:
    case Place::kShells:
    case Place::kShell:
      return Value({Scalar::Type::kObject, {}}, at);
    case Place::kVehicle:
      // Only "armor" and "kind" open an object of rows, and the row mask starts empty for each
      // one. An object under any other key is passed on as an object Scalar, which KeyValue
      // refuses.
      if (key_ == InputKey::kArmor || key_ == InputKey::kKind) {
        rows_ = key_;
        rowsGiven_ = 0;
        place_ = Place::kRows;
        return true;
      }
      [[fallthrough]];
    case Place::kRows:
      return Value({Scalar::Type::kObject, {}}, at);
    case Place::kDone:
      break;
  }
  return false;
}

bool VehicleRules::BeginArray(std::size_t at) {
  switch (place_) {
    case Place::kRoot:
      // In a file a root array is the library's array of vehicles.
      if (shape_ == Shape::kLine) return Refuse(at, "not a JSON object but an array");
      read_.library = true;
      place_ = Place::kLibrary;
      return true;
    case Place::kLibrary:
      // An array where a vehicle should be is refused with the vehicle's number.
      return NotAnObject(at);
    case Place::kVehicle:
    case Place::kRows:
    case Place::kLibraryObject:
    case Place::kLoadouts:
    case Place::kLoadout:
    case Place::kShells:
    case Place::kShell:
      // Inside a vehicle or a loadout, an array is handed to Value as an array Scalar rather than
      // entered.
      return Value({Scalar::Type::kArray, {}}, at);
    case Place::kRootObject:
    case Place::kDone:
      break;
  }
  return false;
}

bool VehicleRules::EndObject(std::size_t at) {
  switch (place_) {
    case Place::kRows:
      place_ = Place::kVehicle;
      return true;
    case Place::kRootObject:
      // An empty object: a vehicle of the start values.
      BeginVehicle(rootAt_);
      return EndVehicle(at);
    case Place::kLibraryObject:
      place_ = Place::kDone;
      return true;
    case Place::kLoadout:
      return EndLoadout(at);
    case Place::kShell:
      return EndShell(at);
    default:
      // Ends a vehicle's object, either the single vehicle or one in the library.
      return EndVehicle(at);
  }
}

// Every closing bracket goes to EndArrayOfLibrary; arrays met inside a vehicle never change
// place_.
bool VehicleRules::EndArray(std::size_t) { return EndArrayOfLibrary(); }

bool VehicleRules::Key(std::string_view key, std::size_t at) {
  switch (place_) {
    case Place::kRootObject:
      // Only the first key decides: a library key turns the root into the library's object and is
      // then taken as a library key.
      if (std::find(kLibraryKeyNames.begin(), kLibraryKeyNames.end(), key) !=
          kLibraryKeyNames.end()) {
        objectForm_ = true;
        read_.library = true;
        place_ = Place::kLibraryObject;
        return LibraryKey(key, at);
      }
      // Any other first key makes the root a vehicle that starts at its "{"; break leads on to the
      // lookup below, so this key counts as the new vehicle's first key.
      BeginVehicle(rootAt_);
      break;
    case Place::kLibraryObject:
      return LibraryKey(key, at);
    case Place::kLoadout:
      return LoadoutKey(key, at);
    case Place::kShell:
      return ShellKey(key, at);
    default:
      break;
  }
  if (place_ == Place::kRows) {
    // Rows match in any letter case (RowOf), whereas keys below must match exactly.
    const std::optional<int> row = RowOf(key);
    const auto field = [this] { return MessageQuoted(kKeyNames[static_cast<std::size_t>(rows_)]); };
    if (!row) {
      return Refuse(at, "unknown row " + MessageQuoted(key) + " in " + field() + "; the rows are " +
                            RowList());
    }
    // The mask is reset each time an "armor" or "kind" object opens, so a row may appear once in
    // each of the two.
    if (rowsGiven_ & (1u << *row)) {
      return Refuse(at, "row " + MessageQuoted(RowName(*row)) + " is given twice in " + field());
    }
    rowsGiven_ |= 1u << *row;
    row_ = *row;
    return true;
  }
  std::size_t k = 0;
  while (k < kKeyNames.size() && kKeyNames[k] != key) ++k;
  if (k == kKeyNames.size()) {
    return Refuse(at, "unknown key " + MessageQuoted(key) + "; the keys are " + KeyList());
  }
  key_ = static_cast<InputKey>(k);
  VehicleRead& v = read_.vehicles.back();
  // The second time a key is given, it is refused at that second key's offset.
  if (v.keysGiven & Bit(key_)) return Refuse(at, "key " + MessageQuoted(key) + " is given twice");
  v.keysGiven |= Bit(key_);
  return true;
}

bool VehicleRules::String(std::string_view value, std::size_t at) {
  return Value({Scalar::Type::kString, value}, at);
}
bool VehicleRules::Number(std::string_view token, std::size_t at) {
  return Value({Scalar::Type::kNumber, token}, at);
}
bool VehicleRules::Bool(bool value, std::size_t at) {
  return Value({Scalar::Type::kBool, {}, value}, at);
}
bool VehicleRules::Null(std::size_t at) { return Value({Scalar::Type::kNull, {}}, at); }

bool VehicleRules::NotAnObject(std::size_t at) {
  if (place_ == Place::kRoot) {
    return Refuse(at,
                  "holds neither a vehicle (a JSON object) nor a library (an array of vehicles, or "
                  "an object of \"vehicles\" and \"loadouts\")");
  }
  // The refused item was never appended, so it is numbered one past the vehicles read: after two
  // vehicles it is "vehicle 3".
  return Refuse(at, "vehicle " + std::to_string(read_.vehicles.size() + 1) +
                        " of the library is not a JSON object");
}

namespace {

// A name of the group, or any int as the group's raw item index.
struct Choice {
  std::string what;   // the value, as a message names it: "game", the kind of row "9"
  std::string noun;   // what a name names: "game", "kind"
  std::string where;  // after an unknown name: "", " for row "9""
  std::string list;   // the names there are
};

// The Choice is only made for a message: its list takes longer than a read.
template <typename Scalar, typename MakeChoice, typename FindName>
std::optional<std::string> ReadChoice(const Scalar& value, MakeChoice makeChoice, FindName findName,
                                      int& index) {
  using Type = typename Scalar::Type;
  // A string must name an entry; any integer is taken as a raw index, even one that names nothing.
  if (value.type == Type::kString) {
    if (const std::optional<int> found = findName(value.text)) {
      index = *found;
      return std::nullopt;
    }
    const Choice choice = makeChoice();
    return "unknown " + choice.noun + " " + MessageQuoted(value.text) + choice.where + "; the " +
           choice.noun + "s are " + choice.list;
  }
  // Only a token that FormOf reports as an integer is parsed. from_chars into 64 bits fails on a
  // larger token, and the range check refuses the rest: "3000000000" parses but exceeds INT_MAX.
  // On any error, index is left unchanged.
  if (value.type == Type::kNumber && FormOf(value.text) == NumberForm::kInteger) {
    std::int64_t n = 0;
    const char* end = value.text.data() + value.text.size();
    const auto [ptr, ec] = std::from_chars(value.text.data(), end, n);
    if (ec == std::errc{} && ptr == end && n >= INT_MIN && n <= INT_MAX) {
      index = static_cast<int>(n);
      return std::nullopt;
    }
  }
  const Choice choice = makeChoice();
  return choice.what + " must be a " + choice.noun + " name or " + IndexRange() + ", not " +
         Describe(value);
}

}  // namespace

bool VehicleRules::Value(const Scalar& value, std::size_t at) {
  // Kept for the messages of KeyValue and RowValue, which take no offset of their own.
  valueAt_ = at;
  switch (place_) {
    case Place::kRoot:
      // A batch line with a scalar at its top names what it holds instead; a file gives the
      // neither-vehicle-nor-library message.
      if (shape_ == Shape::kLine) return Refuse(at, "not a JSON object but " + Describe(value));
      return NotAnObject(at);
    case Place::kLibrary:
      return NotAnObject(at);
    case Place::kVehicle:
      return KeyValue(value);
    case Place::kRows:
      return RowValue(value);
    case Place::kLibraryObject:
      return LibraryValue(value, at);
    case Place::kLoadouts:
      return LoadoutsValue(value, at);
    case Place::kLoadout:
      return LoadoutValue(value, at);
    case Place::kShells:
      return ShellsValue(value, at);
    case Place::kShell:
      return ShellValue(value, at);
    case Place::kRootObject:
    case Place::kDone:
      break;
  }
  return false;
}

bool VehicleRules::KeyValue(const Scalar& value) {
  VehicleRead& v = read_.vehicles.back();
  Target& in = v.target;
  std::optional<std::string> error;
  // key_ was set by the Key event just before this value.
  switch (key_) {
    case InputKey::kGame:
      error = ReadChoice(
          value,
          [] {
            return Choice{"\"game\"", "game", "", GameList()};
          },
          FindGame, in.gameIndex);
      break;
    case InputKey::kShell:
      error = ReadChoice(
          value,
          [] {
            return Choice{"\"shell\"", "shell", "", ShellList()};
          },
          FindShell, in.shellTypeIndex);
      break;
    case InputKey::kDeflection:
      if (value.type == Scalar::Type::kBool) {
        in.deflection = value.boolean;
      } else {
        error = "\"deflection\" must be true or false, not " + Describe(value);
      }
      break;
    case InputKey::kPenetration:
      error = ReadText(
          value, [] { return std::string("\"penetration\""); }, in.penetrationText);
      break;
    case InputKey::kArmor:
    case InputKey::kKind:
      // An object under these keys was entered by BeginObject, so any value that reaches here is
      // the wrong type.
      error = MessageQuoted(kKeyNames[static_cast<std::size_t>(key_)]) +
              " must be an object from row to " +
              (key_ == InputKey::kArmor ? "armor text" : "kind") + ", not " + Describe(value);
      break;
    case InputKey::kName:
      if (value.type == Scalar::Type::kString) {
        // An empty name passes here, but in a library EndVehicle refuses it; its offset is kept
        // for the name-clash message.
        v.name.emplace(value.text);
        v.nameAt = valueAt_;
      } else {
        error = "\"name\" must be a string, not " + Describe(value);
      }
      break;
  }
  return error ? Refuse(valueAt_, std::move(*error)) : true;
}

bool VehicleRules::RowValue(const Scalar& value) {
  Target& in = read_.vehicles.back().target;
  // row_ was set by the row key just before this value, and it indexes both the armor texts and
  // the kind indexes.
  const int row = row_;
  const auto i = static_cast<std::size_t>(row);
  std::optional<std::string> error;
  if (rows_ == InputKey::kArmor) {
    error = ReadText(
        value, [row] { return "the armor of row " + MessageQuoted(RowName(row)); },
        in.armorText[i]);
  } else {
    error = ReadChoice(
        value,
        [row] {
          const std::string where = " for row " + MessageQuoted(RowName(row));
          return Choice{"the kind" + where, "kind", where, KindList(row)};
        },
        [row](std::string_view n) { return KindOf(row, n); }, in.kindIndex[i]);
  }
  return error ? Refuse(valueAt_, std::move(*error)) : true;
}

}  // namespace armorchance::vehicles
