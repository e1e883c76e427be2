// Any bytes are an armor text: whatever they say, the parser gives whole
// numbers in the 32-bit signed range and one of the four marker codes.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "armor/parse_armor_entry.h"

namespace {

bool IsInt32(double x) { return std::trunc(x) == x && x >= -2147483648.0 && x <= 2147483647.0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  double first = 0, second = 0, marker = 0;
  armorchance::ParseArmorEntry(text, first, second, marker);

  if (!IsInt32(first) || !IsInt32(second)) std::abort();
  if (marker != 0 && marker != 2 && marker != 3 && marker != 4) std::abort();
  // Bolted-on armor needs a positive add-on.
  if (marker == 4 && !(second > 0)) std::abort();
  // A leading ";" or blank empties the entry.
  if (!text.empty() && (text.front() == ';' || text.front() == ' ') &&
      (first != 0 || second != 0 || marker != 0)) {
    std::abort();
  }
  return 0;
}
