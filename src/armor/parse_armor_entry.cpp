#include "armor/parse_armor_entry.h"

#include <cstdint>

#include "armor/armor_table.h"

namespace armorchance {
namespace {

// A run is a whole number when it is an optional leading "-" and one or more
// digits, and lies in the 32-bit signed range. Leading zeros are allowed.
bool ReadWholeNumber(const char* begin, const char* end, double& value) {
  const bool negative = begin != end && *begin == '-';
  if (negative) ++begin;
  if (begin == end) return false;
  // Magnitude limit: 2147483647, or 2147483648 for a negative number.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t magnitude = 0;
  for (const char* p = begin; p != end; ++p) {
    if (*p < '0' || *p > '9') return false;
    magnitude = magnitude * 10 + (*p - '0');
    if (magnitude > limit) return false;
  }
  value = static_cast<double>(negative ? -magnitude : magnitude);
  return true;
}

bool IsNumberByte(char c) { return IsNumberChar(static_cast<unsigned char>(c)); }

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
  const char* p = text.data();
  const char* const end = p + text.size();
  for (double* field : {&First, &Second}) {
    while (p != end && !IsNumberByte(*p)) ++p;
    if (p == end) return;
    const char* const start = p;
    while (p != end && IsNumberByte(*p)) ++p;
    if (ReadWholeNumber(start, p, *field) && Second > 0 && Marker == kMarkerPlusOnly) {
      Marker = kMarkerBoltedOn;
    }
  }
}

}  // namespace armorchance
