#pragma once
// One reading of an armor entry, shared by the parser and by whatever tells a
// person how their text was read: whether the entry is read at all, its
// marker, and its runs of number characters with the field each goes to.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "armor/armor_table.h"

namespace armorchance {

// Why an entry is read, or why not.
enum class EntryStart {
  kRead,
  kEmpty,
  kSemicolon,  // a leading ";" switches the entry off
  kBlank,      // a leading blank empties the entry
};

// Which field a run fills: the first run First, the second Second; later
// runs are ignored.
enum class RunField { kFirst, kSecond, kIgnored };

struct NumberRun {
  std::size_t begin = 0;  // byte offsets into the entry
  std::size_t end = 0;
  RunField field = RunField::kFirst;
  bool whole = false;      // a whole number in the 32-bit signed range
  std::int32_t value = 0;  // its value when whole
};

constexpr bool IsNumberByte(char c) { return c == '-' || c == '.' || (c >= '0' && c <= '9'); }

constexpr EntryStart EntryStartOf(std::string_view text) {
  if (text.empty()) return EntryStart::kEmpty;
  if (text.front() == ';') return EntryStart::kSemicolon;
  if (text.front() == ' ') return EntryStart::kBlank;
  return EntryStart::kRead;
}

// The last marker character of the text decides between "r" and "+".
inline double EntryMarker(std::string_view text) {
  double marker = kMarkerPlain;
  for (char c : text) {
    if (c == 'r' || c == 'R') marker = kMarkerRounded;
    if (c == '+') marker = kMarkerPlusOnly;
  }
  return marker;
}

// A run is a whole number when it is an optional "-" and digits, nothing
// else, within the 32-bit signed range; leading zeros are allowed.
inline bool ReadWholeNumber(std::string_view run, std::int32_t& value) {
  const char* const end = run.data() + run.size();
  const auto [ptr, ec] = std::from_chars(run.data(), end, value);
  return ec == std::errc{} && ptr == end;
}

constexpr RunField FieldOfRun(int index) {
  return index == 0 ? RunField::kFirst : index == 1 ? RunField::kSecond : RunField::kIgnored;
}

// Hands each run of number characters to onRun(const NumberRun&), left to
// right, while it returns true; the end of the text closes the last run as a
// separator would. Looks at every byte, whatever EntryStartOf says.
template <typename OnRun>
void ForEachNumberRun(std::string_view text, OnRun&& onRun) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  for (int index = 0;; ++index) {
    while (p != end && !IsNumberByte(*p)) ++p;
    if (p == end) return;
    const char* const start = p;
    while (p != end && IsNumberByte(*p)) ++p;
    NumberRun run;
    run.begin = static_cast<std::size_t>(start - begin);
    run.end = static_cast<std::size_t>(p - begin);
    run.field = FieldOfRun(index);
    run.whole =
        ReadWholeNumber(std::string_view(start, static_cast<std::size_t>(p - start)), run.value);
    if (!onRun(static_cast<const NumberRun&>(run))) return;
  }
}

}  // namespace armorchance
