#pragma once
// Writing texts and numbers into JSON and CSV output, and checking UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace armorchance::cli {

// The offset of the first byte that does not belong to a well-formed UTF-8
// sequence (no overlong forms, no surrogates, nothing above U+10FFFF); none
// when the whole text is well formed.
std::optional<std::size_t> FindInvalidUtf8(std::string_view text);

// Appends `text` as a JSON string, quotes included. Control characters are
// escaped, so the result never breaks a line; a byte that is not part of
// well-formed UTF-8 becomes U+FFFD, as JSON can carry only Unicode text.
void AppendJsonString(std::string& out, std::string_view text);

// The same as a string of its own; messages quote names with it, so that
// whatever a name holds, the message stays on one line.
std::string JsonQuoted(std::string_view text);

// The shortest decimal that reads back as the same double: 27.083333333333325,
// 0.5; whole numbers are written without a point or exponent (8, 2147483647).
void AppendShortestDouble(std::string& out, double x);

void AppendInteger(std::string& out, long long x);

// Appends one CSV field, quoted as RFC 4180 asks when it holds a comma, a
// double quote or a line break.
void AppendCsvField(std::string& out, std::string_view field);

}  // namespace armorchance::cli
