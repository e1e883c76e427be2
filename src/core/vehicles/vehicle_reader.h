#pragma once
// The one reader of vehicle files, libraries and batch lines, for every
// front end. A text is judged in this order, and the first fault found is
// the one reported:
//   1. a leading byte-order mark is refused, and named as such: a vehicle
//      file and a batch line are UTF-8 without one, as JSON text is (RFC
//      8259, section 8.1), whichever parser reads them;
//   2. the text must be well-formed UTF-8 and JSON as a whole;
//   3. then what the JSON says is read in order by the rules
//      (vehicles/vehicle_rules.h).
// Every parser gives the same verdict on every text.

#include <memory>
#include <string_view>
#include <variant>

#include "vehicles/vehicle_read.h"

namespace armorchance::vehicles {

enum class JsonParser {
  kSimdjson,  // natively: the fast one
  kNlohmann,  // in every build but the page's
  kPlain,     // the program's own walker, everywhere: the fast one in WebAssembly
};

// Whether this build has the parser; kPlain is always there.
bool HasParser(JsonParser parser);
// simdjson where it is built, else the program's own walker.
JsonParser FastestParser();

// Keeps its parser's buffers from one text to the next, as a batch wants.
class VehicleReader {
 public:
  explicit VehicleReader(JsonParser parser = FastestParser());
  ~VehicleReader();
  VehicleReader(const VehicleReader&) = delete;
  VehicleReader& operator=(const VehicleReader&) = delete;

  // A vehicle file: one vehicle (an object, "name" optional) or a library:
  // an array of vehicles, each named, no name twice, or an object of such
  // "vehicles" and of "loadouts", each named, no name twice among them.
  std::variant<VehicleText, ReadFault> ReadFile(std::string_view text,
                                                NameClashes clashes = NameClashes::kRefused);

  // A batch line, without its line ending: one object, whose "name", if it
  // has one, is read and left aside.
  std::variant<Target, ReadFault> ReadLine(std::string_view line);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// A file as a fresh reader reads it.
std::variant<VehicleText, ReadFault> ReadVehicleText(std::string_view text,
                                                     JsonParser parser = FastestParser(),
                                                     NameClashes clashes = NameClashes::kRefused);

}  // namespace armorchance::vehicles
