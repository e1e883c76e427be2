#include "armor/parse_armor_entry.h"

#include <cstdint>
#include <optional>

#include "armor/armor_table.h"

namespace armorchance {
namespace {

// A run is a whole number when it is an optional leading "-" and one or more
// digits, and lies in the 32-bit signed range. Leading zeros are allowed.
std::optional<std::int32_t> ReadWholeNumber(std::string_view run) {
  bool negative = false;
  if (!run.empty() && run.front() == '-') {
    negative = true;
    run.remove_prefix(1);
  }
  if (run.empty()) return std::nullopt;
  // Magnitude limit: 2147483647, or 2147483648 for a negative number.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t value = 0;
  for (char c : run) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

bool IsNumberChar(unsigned char c) {
  return c == '-' || c == '.' || (c >= '0' && c <= '9');
}

void ParseArmorEntry(std::string_view text, double& First, double& Second,
                     double& Marker) {
  First = 0;
  Second = 0;
  Marker = 0;
  // A leading ";" or blank empties the whole entry, markers included.
  if (text.empty() || text.front() == ';' || text.front() == ' ') return;

  // The last marker character of the text decides between "r" and "+".
  for (char c : text) {
    if (c == 'r' || c == 'R') Marker = kMarkerRounded;
    if (c == '+') Marker = kMarkerPlusOnly;
  }

  // Runs of number characters, at most two; the end of the text closes the
  // last one as a separator would. An invalid run still takes its field.
  int runs = 0;
  std::size_t i = 0;
  while (runs < 2 && i < text.size()) {
    if (!IsNumberChar(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && IsNumberChar(static_cast<unsigned char>(text[i]))) ++i;
    const std::optional<std::int32_t> value = ReadWholeNumber(text.substr(start, i - start));
    double& field = runs == 0 ? First : Second;
    ++runs;
    if (!value) continue;
    field = *value;
    if (Second > 0 && Marker == kMarkerPlusOnly) Marker = kMarkerBoltedOn;
  }
}

}  // namespace armorchance
