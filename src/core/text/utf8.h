#pragma once
// Well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace armorchance {

// The length of the well-formed UTF-8 sequence that starts at byte `i`, or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// The offset of the first byte that does not belong to a well-formed
// sequence; none when the whole text is well formed.
std::optional<std::size_t> FindInvalidUtf8(std::string_view text);

// Appends the UTF-8 of one code point.
void AppendUtf8(std::string& out, char32_t c);

// How many UTF-16 code units a well-formed UTF-8 text takes: a JavaScript
// string's length.
std::size_t Utf16Length(std::string_view wellFormed);

}  // namespace armorchance
