#pragma once
// The one reader of vehicle files, libraries and batch lines, for every
// front end. A text is judged in this order, and the first fault found is
// the one reported:
//   1. a leading byte-order mark is refused, and named as such: a vehicle
//      file and a batch line are UTF-8 without one, as JSON text is (RFC
//      8259, section 8.1);
//   2. the text must be well-formed UTF-8 and JSON as a whole;
//   3. then what the JSON says is read in order by the rules.
// The text is read in one pass (vehicles/json_cursor.h); a text with a
// fault is looked at again only to find the first one.

#include <optional>
#include <string_view>
#include <variant>

#include "vehicles/vehicle_read.h"

namespace armorchance::vehicles {

class VehicleReader {
 public:
  // A vehicle file: one vehicle (an object, "name" optional) or a library:
  // an array of vehicles, each named, no name twice, or an object of such
  // "vehicles" and of "loadouts", each named, no name twice among them.
  std::variant<VehicleText, ReadFault> ReadFile(std::string_view text,
                                                NameClashes clashes = NameClashes::kRefused);

  // A batch line, without its line ending: one object, whose "name", if it
  // has one, is read and left aside.
  std::variant<Target, ReadFault> ReadLine(std::string_view line);
  // The same into `vehicle`, whose texts keep their room from one line to
  // the next: a batch's lines are read so.
  std::optional<ReadFault> ReadLine(std::string_view line, VehicleRead& vehicle);
};

// A file as a fresh reader reads it.
std::variant<VehicleText, ReadFault> ReadVehicleText(std::string_view text,
                                                     NameClashes clashes = NameClashes::kRefused);

}  // namespace armorchance::vehicles
