#pragma once
// The first fault of a text read as JSON, from its start: the one judge of
// what is not JSON, whichever parser read the text, so that every parser
// refuses a text with the same words at the same place.

#include <cstddef>
#include <optional>
#include <string_view>

namespace armorchance::vehicles {

enum class JsonFaultKind {
  kByteOrderMark,      // the text begins with EF BB BF
  kInvalidUtf8,        // a byte that is not part of well-formed UTF-8
  kEmpty,              // nothing but blanks
  kUnpairedSurrogate,  // a \uD800 to \uDFFF escape without its other half
  kTooDeep,            // arrays and objects nested more than kMaxJsonDepth deep
  kSyntax,             // anything else that is not JSON
};

// Far deeper than any vehicle file, and within the depth every parser here
// takes.
inline constexpr int kMaxJsonDepth = 512;

struct JsonFault {
  JsonFaultKind kind;
  std::size_t offset;  // where it begins, in bytes
};

// Looks at the whole text: a byte-order mark first, then UTF-8, then the
// JSON grammar (RFC 8259, one value with blanks around it).
std::optional<JsonFault> FindJsonFault(std::string_view text);

// The UTF-16 unit that the \u escape at `at` (its backslash) writes with
// its four hex digits; -1 where there is no such escape.
int EscapedUnit(std::string_view text, std::size_t at);

// Whether the text begins with a UTF-8 byte-order mark.
constexpr bool HasByteOrderMark(std::string_view text) {
  return text.size() >= 3 && text[0] == '\xEF' && text[1] == '\xBB' && text[2] == '\xBF';
}

}  // namespace armorchance::vehicles
