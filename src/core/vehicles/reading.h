#pragma once
// One reading of a vehicle file, a library or a batch line: the rules as
// nested functions over a JsonCursor, each reading the value it is at, in
// the text's order, and stopping at the first fault. A fault of the text as
// JSON is found by the cursor and comes first, wherever it is.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

#include "vehicles/json_cursor.h"
#include "vehicles/vehicle_read.h"

namespace armorchance::vehicles {

// An element of a library's arrays that a reading set aside, and where its
// text is; `before` counts the elements of its array that were read before it.
struct SetAside {
  bool loadout = false;
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t before = 0;
};

// A library's vehicle read but not kept: where its text is, and its name.
struct VehicleSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string name;
};

class Reading {
 public:
  // With `setAside`, a library's vehicle or loadout whose content is at
  // fault is set aside and the reading goes on. With `spans`, a library's
  // vehicles are read and given there, not kept whole in `out`.
  Reading(std::string_view text, NameClashes clashes, VehicleText& out,
          std::vector<SetAside>* setAside = nullptr, std::vector<VehicleSpan>* spans = nullptr)
      : text_(text), c_(text), clashes_(clashes), out_(out), setAside_(setAside), spans_(spans) {}

  bool File();
  bool Line(VehicleRead& vehicle);
  // After File or Line said false: the first fault of the text.
  ReadFault Fault();

 private:
  bool Refuse(std::size_t at, std::string message);
  bool Ok() const { return !c_.Fault(); }
  // Its element set aside, when the reading sets aside; false when the
  // fault is the whole text's.
  bool Aside(bool loadout, std::size_t begin, std::size_t before, int depth);

  // vehicles/vehicle_reader.cpp
  VehicleRead& NewVehicle(std::size_t begin);
  bool Vehicles();
  bool Vehicle(VehicleRead& v);
  bool VehicleKey(VehicleRead& v, std::string_view key, std::size_t at);
  bool VehicleValue(VehicleRead& v, InputKey key, const JsonValue& value);
  bool EndVehicle(VehicleRead& v);
  bool Rows(InputKey rows, Target& target);

  // vehicles/loadout_reader.cpp
  bool LibraryObject(std::string_view key, std::size_t at);
  bool TakeKey(std::span<const std::string_view> keys, std::string_view key, std::size_t at,
               std::string_view noun, const std::string& where, unsigned& given, std::size_t& k);
  bool Loadouts();
  bool Loadout(LoadoutRead& loadout);
  bool Shells(LoadoutRead& loadout, unsigned& typesGiven);
  bool Shell(LoadoutRead& loadout, unsigned& typesGiven, std::size_t at);
  std::string LoadoutNumber() const;

  std::string_view text_;
  JsonCursor c_;
  NameClashes clashes_;
  VehicleText& out_;
  std::vector<SetAside>* setAside_;
  std::vector<VehicleSpan>* spans_;
  std::optional<ReadFault> fault_;       // of the content
  std::optional<ReadFault> firstAside_;  // the fault of the first element set aside
  // Each name of the library so far, by its caseless key (text/unicode.h).
  std::unordered_set<std::string> names_;
  std::unordered_set<std::string> loadoutNames_;
};

}  // namespace armorchance::vehicles
