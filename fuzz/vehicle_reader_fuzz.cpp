// Any bytes as a vehicle file and as a batch line: the reader gives one
// verdict, the one FindJsonFault gives for a text that is not JSON, and the
// second opinions (nlohmann-json's, simdjson's) agree with what it read.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "second_opinion.h"
#include "vehicles/json_cursor.h"
#include "vehicles/vehicle_reader.h"

namespace {

namespace v = armorchance::vehicles;

bool Same(const armorchance::Target& a, const armorchance::Target& b) {
  return a.armorText == b.armorText && a.kindIndex == b.kindIndex &&
         a.penetrationText == b.penetrationText && a.gameIndex == b.gameIndex &&
         a.shellTypeIndex == b.shellTypeIndex && a.deflection == b.deflection;
}

// A refusal as JSON is FindJsonFault's, at its place, and only then.
template <typename Read>
void CheckFault(std::string_view text, const std::variant<Read, v::ReadFault>& read) {
  const std::optional<v::JsonFault> fault = v::FindJsonFault(text);
  const auto* f = std::get_if<v::ReadFault>(&read);
  if (f == nullptr || f->layer == v::ReadFault::Layer::kContent) {
    if (fault) std::abort();
    return;
  }
  if (!fault || fault->offset != f->offset) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static v::VehicleReader reader;
  const auto file = reader.ReadFile(text);
  const auto line = reader.ReadLine(text);
  CheckFault(text, file);
  CheckFault(text, line);
  if (const auto differs = v::second_opinion::Differs(text, file)) {
    std::fprintf(stderr, "second opinion: %s\n", differs->c_str());
    std::abort();
  }
  // A file of one vehicle is the batch line of the same object.
  const auto* one = std::get_if<v::VehicleText>(&file);
  if (one != nullptr && !one->library) {
    const auto* target = std::get_if<armorchance::Target>(&line);
    if (target == nullptr || !Same(*target, one->vehicles.front().target)) std::abort();
  }
  return 0;
}
