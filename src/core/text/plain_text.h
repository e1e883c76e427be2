#pragma once
// Numbers and CSV fields as the program's plain output writes them.

#include <cstddef>
#include <string>
#include <string_view>

namespace armorchance {

// The shortest decimal that reads back as the same double: 27.083333333333325,
// 0.5; whole numbers are written without a point or exponent (8, 2147483647).
void AppendShortestDouble(std::string& out, double x);

// The same text written at `at`, which has room for kShortestDoubleRoom
// bytes; gives the end of it.
inline constexpr std::size_t kShortestDoubleRoom = 32;
char* WriteShortestDouble(char* at, double x);

void AppendInteger(std::string& out, long long x);

// Appends one CSV field, quoted as RFC 4180 asks when it holds a comma, a
// double quote or a line break.
void AppendCsvField(std::string& out, std::string_view field);

}  // namespace armorchance
