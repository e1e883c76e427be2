#pragma once
// The rules of vehicle files, libraries and batch lines, over any parser's
// events: which keys there are and that each is given once, which rows and
// kinds, how numbers are read, what a library's names must be. A fault of
// the text as JSON is not decided here (vehicles/json_fault.h).

#include <optional>
#include <unordered_set>

#include "vehicles/json_events.h"
#include "vehicles/vehicle_read.h"

namespace armorchance::vehicles {

class VehicleRules final : public JsonEvents {
 public:
  // A file holds one vehicle or a library (an array of them); a batch line
  // holds one object.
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
  enum class Place { kRoot, kLibrary, kVehicle, kRows, kDone };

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
};

}  // namespace armorchance::vehicles
