// The rules of a vehicle file, of a library's array of vehicles, of a
// vehicle's keys and rows, and of a batch line.

#include "vehicles/vehicle_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdint>

#include "rules/choice_names.h"
#include "services/start_values.h"
#include "text/json_string.h"
#include "text/unicode.h"
#include "text/utf8.h"
#include "vehicles/reading.h"
#include "vehicles/rule_scalars.h"

namespace armorchance::vehicles {
namespace {

constexpr const auto& kKeyNames = kInputKeyNames;

// One bit per InputKey in VehicleRead::keysGiven: kArmor, the fifth key, is 1u << 4 = 16.
constexpr unsigned Bit(InputKey key) { return 1u << static_cast<int>(key); }

// Joins the key names in enum order: "game, shell, deflection, penetration, armor, kind, name".
std::string KeyList() {
  std::string list;
  for (std::string_view k : kKeyNames) list += (list.empty() ? "" : ", ") + std::string(k);
  return list;
}

std::string IndexRange() {
  return "an item index from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX);
}

// Which of a few names a text is exactly: one look in a table by its first
// and last bytes and its length, then one compare.
template <std::size_t N>
class NameIndex {
 public:
  // Each slot stores its name's position plus one, so 0 marks an empty slot. The tables below are
  // constexpr, so two names landing in one slot throw during constant evaluation and the build
  // fails instead of a name going unfound.
  constexpr explicit NameIndex(const std::array<std::string_view, N>& names) : names_(names) {
    for (std::size_t n = 0; n < N; ++n) {
      auto& slot = index_[Slot(names[n])];
      if (slot != 0) throw "two names share a slot";
      slot = static_cast<std::uint8_t>(n + 1);
    }
  }

  std::optional<int> Find(std::string_view name) const {
    // Slot reads the first and last bytes, which an empty text lacks.
    if (name.empty()) return std::nullopt;
    const int n = index_[Slot(name)] - 1;
    // The compare rejects a text that only shares a slot with a name.
    if (n < 0 || names_[static_cast<std::size_t>(n)] != name) return std::nullopt;
    return n;
  }

 private:
  // For "game": 'g' (103) + 7 × 'e' (101) + 3 × 4 = 822, and 822 & 255 = 54.
  static constexpr std::size_t Slot(std::string_view name) {
    return (static_cast<unsigned char>(name.front()) +
            7u * static_cast<unsigned char>(name.back()) + 3u * name.size()) &
           255u;
  }

  std::array<std::string_view, N> names_;
  std::array<std::uint8_t, 256> index_{};
};

constexpr NameIndex kKeyIndex(kKeyNames);
constexpr NameIndex kHitRowKindIndex(kHitRowKindNames);
constexpr NameIndex kCupolaKindIndex(kCupolaKindNames);
constexpr NameIndex kGameIndex(kGameNames);
constexpr NameIndex kShellIndex(kShellTypeNames);

// A game or a shell type by its name as the window spells it, else in any
// letter case.
std::optional<int> GameOf(std::string_view name) {
  const std::optional<int> game = kGameIndex.Find(name);
  return game ? game : FindGame(name);
}
std::optional<int> ShellOf(std::string_view name) {
  const std::optional<int> shell = kShellIndex.Find(name);
  return shell ? shell : FindShell(name);
}

// A row by its name as written, else in any letter case. The names are
// looked up once: every row of every stored vehicle comes here.
std::optional<int> RowOf(std::string_view name) {
  // Built on the first call from RowName; it is not constexpr, so a slot collision among row names
  // would throw here at run time rather than at compile time.
  static const NameIndex<kInputRows> kRows([] {
    std::array<std::string_view, kInputRows> names;
    for (int r = 0; r < kInputRows; ++r) names[static_cast<std::size_t>(r)] = RowName(r);
    return names;
  }());
  if (const std::optional<int> row = kRows.Find(name)) return row;
  return FindRow(name);
}

// A kind by its name as the core spells it, else in any letter case.
std::optional<int> KindOf(int row, std::string_view name) {
  // The cupola row has its own set of kind names; every other row shares the hit-row kinds.
  const std::optional<int> kind =
      row == kCupolaInput ? kCupolaKindIndex.Find(name) : kHitRowKindIndex.Find(name);
  return kind ? kind : FindKind(row, name);
}

// A name of the group, or any int as the group's raw item index.
struct Choice {
  std::string what;   // the value, as a message names it: "game", the kind of row "9"
  std::string noun;   // what a name names: "game", "kind"
  std::string where;  // after an unknown name: "", " for row "9""
  std::string list;   // the names there are
};

// The Choice is only made for a message: its list takes longer than a read.
template <typename MakeChoice, typename FindName>
std::optional<std::string> ReadChoice(const JsonValue& value, MakeChoice makeChoice,
                                      FindName findName, int& index) {
  if (value.type == JsonValue::Type::kString) {
    // The fast exact table runs first, inside findName, before any caseless fallback.
    if (const std::optional<int> found = findName(value.text)) {
      index = *found;
      return std::nullopt;
    }
    const Choice choice = makeChoice();
    return "unknown " + choice.noun + " " + MessageQuoted(value.text) + choice.where + "; the " +
           choice.noun + "s are " + choice.list;
  }
  // Only a plain integer form counts. Parsing into int64 before the range check means "2147483648"
  // parses but fails the INT_MAX test, and a longer run of digits fails from_chars itself; both
  // fall through to the message below.
  if (value.type == JsonValue::Type::kNumber && FormOf(value.text) == NumberForm::kInteger) {
    std::int64_t n = 0;
    const char* end = value.text.data() + value.text.size();
    const auto [ptr, ec] = std::from_chars(value.text.data(), end, n);
    if (ec == std::errc{} && ptr == end && n >= INT_MIN && n <= INT_MAX) {
      index = static_cast<int>(n);
      return std::nullopt;
    }
  }
  // Reached by a failed number as well as by a bool, null, object, array or fraction.
  const Choice choice = makeChoice();
  return choice.what + " must be a " + choice.noun + " name or " + IndexRange() + ", not " +
         Describe(value);
}

std::string Wording(const JsonFault& fault, std::string_view text) {
  switch (fault.kind) {
    case JsonFaultKind::kByteOrderMark:
      return "begins with a byte-order mark (the bytes EF BB BF), which JSON text does not "
             "have: save it as UTF-8 without one";
    case JsonFaultKind::kInvalidUtf8:
      return "not valid UTF-8";
    case JsonFaultKind::kEmpty:
      return "holds no JSON value";
    case JsonFaultKind::kUnpairedSurrogate:
      return "not valid JSON: " + std::string(text.substr(fault.offset, 6)) +
             " is half of a surrogate pair, without its other half";
    case JsonFaultKind::kTooDeep:
      return "not valid JSON here: arrays and objects nested more than " +
             std::to_string(kMaxJsonDepth) + " deep";
    case JsonFaultKind::kSyntax:
      break;
  }
  return "not valid JSON";
}

ReadFault JsonFaultOf(const JsonFault& fault, std::string_view text) {
  // A byte-order mark or an empty text is a fault of the text as a whole, not of a place in its
  // JSON.
  const bool whole =
      fault.kind == JsonFaultKind::kByteOrderMark || fault.kind == JsonFaultKind::kEmpty;
  return {whole ? ReadFault::Layer::kText : ReadFault::Layer::kJson, fault.offset,
          Wording(fault, text)};
}

}  // namespace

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

// Always returns false, so a rule can end with return Refuse(...).
bool Reading::Refuse(std::size_t at, std::string message) {
  fault_ = ReadFault{ReadFault::Layer::kContent, at, std::move(message)};
  return false;
}

// Precondition: a read has failed, so either the cursor or the content rules hold a fault. Invalid
// UTF-8 is reported before anything else, even when the rules stopped earlier in the text.
ReadFault Reading::Fault() {
  if (const std::optional<std::size_t> bad = FindInvalidUtf8(text_)) {
    return JsonFaultOf({JsonFaultKind::kInvalidUtf8, *bad}, text_);
  }
  // The rules stopped at their first fault: the rest of the text may still
  // not be JSON, which comes first.
  if (!c_.Fault() && c_.SkipTo(0)) c_.End();
  if (c_.Fault()) return JsonFaultOf(*c_.Fault(), text_);
  // A text that is no library is refused at its first fault.
  return std::move(firstAside_ ? *firstAside_ : *fault_);
}

bool Reading::Aside(bool loadout, std::size_t begin, std::size_t before, int depth) {
  // Setting aside needs a list to record into, a content fault to set aside, and a cursor that can
  // skip past the rest of the bad object or value to depth; otherwise the read stops at the fault.
  if (setAside_ == nullptr || !fault_ || !c_.SkipTo(depth)) return false;
  setAside_->push_back({loadout, begin, c_.Offset(), before});
  // Only the first fault is kept, for Fault() to report when the text turns out to be no library;
  // fault_ is cleared so the next item starts clean.
  if (!firstAside_) firstAside_ = std::move(fault_);
  fault_.reset();
  return true;
}

bool Reading::File() {
  JsonValue root;
  if (!c_.Value(root)) return false;
  if (root.type == JsonValue::Type::kArray) {
    out_.library = true;
    return Vehicles() && c_.End();
  }
  if (root.type != JsonValue::Type::kObject) {
    return Refuse(root.at,
                  "holds neither a vehicle (a JSON object) nor a library (an array of vehicles, or "
                  "an object of \"vehicles\" and \"loadouts\")");
  }
  // An object is a library's by its first key.
  std::string_view key;
  std::size_t at = 0;
  if (!c_.NextKey(key, at)) {
    if (!Ok()) return false;
    // An object with no keys at all is a vehicle of the start values; its end is one past the "}".
    NewVehicle(root.at).end = c_.EndAt() + 1;  // a vehicle of the start values
    return c_.End();
  }
  // The first key decides: "vehicles" or "loadouts" makes the object a library, any other key
  // makes it a single vehicle.
  if (std::find(kLibraryKeyNames.begin(), kLibraryKeyNames.end(), key) != kLibraryKeyNames.end()) {
    out_.library = true;
    return LibraryObject(key, at) && c_.End();
  }
  VehicleRead& v = NewVehicle(root.at);
  // NextKey has already consumed the first key, so it is read here before Vehicle reads the rest.
  return VehicleKey(v, key, at) && Vehicle(v) && c_.End();
}

bool Reading::Line(VehicleRead& v) {
  // Built once for every line; each line copies it over the target the caller passes in.
  static const Target kStart = StartInputs();
  JsonValue root;
  if (!c_.Value(root)) return false;
  if (root.type == JsonValue::Type::kArray) {
    return Refuse(root.at, "not a JSON object but an array");
  }
  if (root.type != JsonValue::Type::kObject) {
    return Refuse(root.at, "not a JSON object but " + Describe(root));
  }
  // The line's vehicle is the reader's own from line to line: its texts
  // keep their room.
  v.target = kStart;
  // Resets every field a line may set except end and nameAt, which EndVehicle and a "name" key
  // overwrite when they apply.
  v.name.reset();
  v.begin = root.at;
  v.keysGiven = 0;
  return Vehicle(v) && c_.End();
}

VehicleRead& Reading::NewVehicle(std::size_t begin) {
  static const Target kStart = StartInputs();
  VehicleRead& v = out_.vehicles.emplace_back();
  v.target = kStart;
  v.begin = begin;
  return v;
}

bool Reading::Vehicles() {
  const int depth = c_.Depth();
  while (c_.NextItem()) {
    JsonValue value;
    if (!c_.Value(value)) return false;
    // Counts the vehicles read so far, whether kept in out_ or moved into spans_, so messages
    // number vehicles from 1 across both.
    const std::size_t before = out_.vehicles.size() + (spans_ != nullptr ? spans_->size() : 0);
    if (value.type != JsonValue::Type::kObject) {
      Refuse(value.at,
             "vehicle " + std::to_string(before + 1) + " of the library is not a JSON object");
    } else if (VehicleRead& v = NewVehicle(value.at); Vehicle(v)) {
      if (spans_ != nullptr) {
        // When spans_ is given, only the vehicle's place and name are kept; the name is present
        // because EndVehicle refuses a library vehicle without one.
        spans_->push_back({v.begin, v.end, std::move(*v.name)});
        out_.vehicles.pop_back();
      }
      continue;
    } else {
      // A vehicle that failed is dropped before its fault is set aside, so out_ holds only
      // vehicles that passed.
      out_.vehicles.pop_back();
    }
    // A non-object item reaches here too, having called Refuse without returning.
    if (!Aside(false, value.at, before, depth)) return false;
  }
  return Ok();
}

// The object is open; its keys until its "}".
bool Reading::Vehicle(VehicleRead& v) {
  std::string_view key;
  std::size_t at = 0;
  while (c_.NextKey(key, at)) {
    if (!VehicleKey(v, key, at)) return false;
  }
  return Ok() && EndVehicle(v);
}

bool Reading::VehicleKey(VehicleRead& v, std::string_view key, std::size_t at) {
  const std::optional<int> k = kKeyIndex.Find(key);
  if (!k) return Refuse(at, "unknown key " + MessageQuoted(key) + "; the keys are " + KeyList());
  const auto input = static_cast<InputKey>(*k);
  // The bit test catches a key given twice: a second "game" in one object is refused at that key.
  if (v.keysGiven & Bit(input)) return Refuse(at, "key " + MessageQuoted(key) + " is given twice");
  v.keysGiven |= Bit(input);
  JsonValue value;
  return c_.Value(value) && VehicleValue(v, input, value);
}

bool Reading::VehicleValue(VehicleRead& v, InputKey key, const JsonValue& value) {
  Target& in = v.target;
  std::optional<std::string> error;
  switch (key) {
    case InputKey::kGame:
      error = ReadChoice(
          value,
          [] {
            return Choice{"\"game\"", "game", "", GameList()};
          },
          GameOf, in.gameIndex);
      break;
    case InputKey::kShell:
      error = ReadChoice(
          value,
          [] {
            return Choice{"\"shell\"", "shell", "", ShellList()};
          },
          ShellOf, in.shellTypeIndex);
      break;
    case InputKey::kDeflection:
      if (value.type == JsonValue::Type::kBool) {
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
      // These keys open an object of their own, which Rows reads and checks itself.
      if (value.type == JsonValue::Type::kObject) return Rows(key, in);
      error = MessageQuoted(KeyName(key)) + " must be an object from row to " +
              (key == InputKey::kArmor ? "armor text" : "kind") + ", not " + Describe(value);
      break;
    case InputKey::kName:
      if (value.type == JsonValue::Type::kString) {
        v.name.emplace(value.text);
        v.nameAt = value.at;
      } else {
        error = "\"name\" must be a string, not " + Describe(value);
      }
      break;
  }
  return error ? Refuse(value.at, std::move(*error)) : true;
}

bool Reading::EndVehicle(VehicleRead& v) {
  // EndAt is the "}" just read, so end is one past it.
  v.end = c_.EndAt() + 1;
  // A single vehicle file or a batch line needs no name and no clash check; only a library's
  // vehicles do.
  if (!out_.library) return true;
  if (!v.name || v.name->empty()) {
    // The vehicle is still in out_.vehicles, so this count already includes it and is its number
    // from 1.
    const std::size_t number = out_.vehicles.size() + (spans_ != nullptr ? spans_->size() : 0);
    return Refuse(v.begin, "vehicle " + std::to_string(number) + " of the library has no \"name\"");
  }
  // names_ holds the caseless key of every name kept so far; a failed insert means an earlier name
  // is the same in letter case or form. Under kKept the check is skipped and the clash is read as
  // written.
  if (clashes_ == NameClashes::kRefused && !names_.insert(CaselessKey(*v.name)).second) {
    return Refuse(v.nameAt, "the name " + MessageQuoted(*v.name) +
                                " is given twice (names are the same in any letter case or form)");
  }
  return true;
}

// "armor" or "kind": the object is open; a value for each row it names.
bool Reading::Rows(InputKey rows, Target& in) {
  const auto field = [rows] { return MessageQuoted(KeyName(rows)); };
  unsigned given = 0;
  std::string_view key;
  std::size_t at = 0;
  while (c_.NextKey(key, at)) {
    const std::optional<int> row = RowOf(key);
    if (!row) {
      return Refuse(at, "unknown row " + MessageQuoted(key) + " in " + field() + "; the rows are " +
                            RowList());
    }
    // Bits per row index catch a row given twice, even when written in another letter case, since
    // both find the same row.
    if (given & (1u << *row)) {
      return Refuse(at, "row " + MessageQuoted(RowName(*row)) + " is given twice in " + field());
    }
    given |= 1u << *row;
    JsonValue value;
    if (!c_.Value(value)) return false;
    const int r = *row;
    const auto i = static_cast<std::size_t>(r);
    std::optional<std::string> error;
    if (rows == InputKey::kArmor) {
      error = ReadText(
          value, [r] { return "the armor of row " + MessageQuoted(RowName(r)); }, in.armorText[i]);
    } else {
      error = ReadChoice(
          value,
          [r] {
            const std::string where = " for row " + MessageQuoted(RowName(r));
            return Choice{"the kind" + where, "kind", where, KindList(r)};
          },
          [r](std::string_view n) { return KindOf(r, n); }, in.kindIndex[i]);
    }
    if (error) return Refuse(value.at, std::move(*error));
  }
  return Ok();
}

std::variant<VehicleText, ReadFault> VehicleReader::ReadFile(std::string_view text,
                                                             NameClashes clashes) {
  // The mark is checked before any reading, so it is reported at offset 0 as a fault of the whole
  // text.
  if (HasByteOrderMark(text)) return JsonFaultOf({JsonFaultKind::kByteOrderMark, 0}, text);
  VehicleText read;
  Reading reading(text, clashes, read);
  if (!reading.File()) return reading.Fault();
  return read;
}

std::variant<Target, ReadFault> VehicleReader::ReadLine(std::string_view line) {
  VehicleRead vehicle;
  if (std::optional<ReadFault> fault = ReadLine(line, vehicle)) return std::move(*fault);
  return std::move(vehicle.target);
}

std::optional<ReadFault> VehicleReader::ReadLine(std::string_view line, VehicleRead& vehicle) {
  if (HasByteOrderMark(line)) return JsonFaultOf({JsonFaultKind::kByteOrderMark, 0}, line);
  VehicleText read;
  // A line is never a library, so EndVehicle returns before the clash rule applies and kRefused
  // has no effect here.
  Reading reading(line, NameClashes::kRefused, read);
  if (!reading.Line(vehicle)) return reading.Fault();
  return std::nullopt;
}

std::variant<VehicleText, ReadFault> ReadVehicleText(std::string_view text, NameClashes clashes) {
  // A new reader per call; callers reading many texts keep one VehicleReader instead.
  return VehicleReader().ReadFile(text, clashes);
}

}  // namespace armorchance::vehicles
