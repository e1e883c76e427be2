#pragma once
// The rules of vehicle files, libraries and batch lines, over any parser's
// events: which keys there are and that each is given once, which rows and
// kinds, how numbers are read, what a library's names must be, what a
// loadout holds. A fault of the text as JSON is not decided here
// (vehicles/json_fault.h).
//
// A file holds one vehicle (an object), a library as an array of vehicles,
// or a library as an object whose keys are only "vehicles" (an array of
// vehicles) and "loadouts" (an array of loadouts). An object is a library's
// when its first key is one of those two, else a vehicle's.

#include <optional>
#include <span>
#include <string>
#include <unordered_set>

#include "vehicles/json_events.h"
#include "vehicles/vehicle_read.h"

namespace armorchance::vehicles {

class VehicleRules final : public JsonEvents {
 public:
  // A file holds one vehicle or a library; a batch line holds one object.
  enum class Shape { kFile, kLine };

  // Ready for a new text.
  void Start(Shape shape, NameClashes clashes = NameClashes::kRefused);

  // The first fault the rules found; the handler stops at it.
  const std::optional<ReadFault>& Fault() const { return fault_; }
  // What was read, when the whole text was read without a fault.
  VehicleText& Read() { return read_; }

  bool BeginObject(std::size_t at) override;
  bool Key(std::string_view key, std::size_t at) override;
  bool EndObject(std::size_t at) override;
  bool BeginArray(std::size_t at) override;
  bool EndArray(std::size_t at) override;
  bool String(std::string_view value, std::size_t at) override;
  bool Number(std::string_view token, std::size_t at) override;
  bool Bool(bool value, std::size_t at) override;
  bool Null(std::size_t at) override;

 private:
  enum class Place {
    kRoot,
    kRootObject,     // a file's object before its first key: a vehicle's or a library's
    kLibraryObject,  // the library's object, between its keys
    kLibrary,        // the array of vehicles
    kVehicle,
    kRows,
    kLoadouts,  // the array of loadouts
    kLoadout,
    kShells,  // a loadout's array of shells
    kShell,
    kDone
  };

  // A value in a vehicle's object or in its "armor" or "kind": the
  // container a value opens is described, never entered.
  struct Scalar {
    enum class Type { kString, kNumber, kBool, kNull, kObject, kArray } type;
    std::string_view text;  // a string's value, a number's token
    bool boolean = false;
  };
  bool Value(const Scalar& value, std::size_t at);
  bool KeyValue(const Scalar& value);
  bool RowValue(const Scalar& value);
  bool NotAnObject(std::size_t at);
  bool Refuse(std::size_t at, std::string message);
  bool BeginVehicle(std::size_t at);
  bool EndVehicle(std::size_t at);
  // The library's object, its loadouts and their shells (vehicles/loadout_rules.cpp).
  // A key of `keys`, in `where` ("loadout 2 of the library"), once each.
  bool TakeKey(std::span<const std::string_view> keys, std::string_view key, std::size_t at,
               std::string_view noun, const std::string& where, unsigned& given,
               std::size_t& taken);
  bool LibraryKey(std::string_view key, std::size_t at);
  bool LibraryValue(const Scalar& value, std::size_t at);
  bool EndArrayOfLibrary();
  bool LoadoutsValue(const Scalar& value, std::size_t at);
  bool LoadoutKey(std::string_view key, std::size_t at);
  bool LoadoutValue(const Scalar& value, std::size_t at);
  bool EndLoadout(std::size_t at);
  bool ShellsValue(const Scalar& value, std::size_t at);
  bool ShellKey(std::string_view key, std::size_t at);
  bool ShellValue(const Scalar& value, std::size_t at);
  bool EndShell(std::size_t at);
  std::string LoadoutNumber() const;

  Shape shape_ = Shape::kFile;
  NameClashes clashes_ = NameClashes::kRefused;
  Place place_ = Place::kRoot;
  VehicleText read_;
  std::optional<ReadFault> fault_;
  InputKey key_ = InputKey::kGame;  // the key whose value comes next
  InputKey rows_ = InputKey::kArmor;
  int row_ = 0;
  unsigned rowsGiven_ = 0;
  std::size_t valueAt_ = 0;
  // Each name of the library so far, by its caseless key (text/unicode.h).
  std::unordered_set<std::string> names_;
  std::size_t rootAt_ = 0;  // the file's "{"
  bool objectForm_ = false;
  unsigned libraryKeysGiven_ = 0;
  std::size_t libraryKey_ = 0;  // kLibraryKeyNames
  unsigned loadoutKeysGiven_ = 0;
  std::size_t loadoutKey_ = 0;  // kLoadoutKeyNames
  unsigned shellKeysGiven_ = 0;
  std::size_t shellKey_ = 0;  // kShellKeyNames
  std::size_t shellAt_ = 0;   // the shell's "{"
  unsigned shellTypesGiven_ = 0;
  std::unordered_set<std::string> loadoutNames_;
};

}  // namespace armorchance::vehicles
