#pragma once
// Texts written as JSON strings.

#include <string>
#include <string_view>

namespace armorchance {

// Appends `text` as a JSON string, quotes included. Every hidden control
// (text/shown_text.h: C0, DEL, C1, the bidirectional controls) is escaped,
// so the result never breaks a line, moves a terminal or reorders the text
// around it; a byte that is not part of well-formed UTF-8 becomes U+FFFD, as
// JSON can carry only Unicode text.
void AppendJsonString(std::string& out, std::string_view text);

// Whether AppendJsonString writes the text as it is between its quotes:
// printable ASCII but for the quote and the backslash.
bool IsPlainJson(std::string_view text);

// The same as a string of its own; messages quote names with it, so that
// whatever a name holds, the message stays on one line.
std::string JsonQuoted(std::string_view text);

// The most of a text from outside that a message quotes.
inline constexpr std::size_t kMaxQuotedBytes = 80;

// As JsonQuoted, but a text longer than kMaxQuotedBytes is cut at a
// character's start and its length given: "xxx..." (300 bytes).
std::string MessageQuoted(std::string_view text);

}  // namespace armorchance
