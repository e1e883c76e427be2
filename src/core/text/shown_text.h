#pragma once
// A text from outside (a name, an armor or penetration text, a path) as each
// medium shows it: a terminal's line, a CSV cell, the page's plain text and
// markup. Every writer shows such a text through one of these; none writes
// escapes of its own.

#include <string>
#include <string_view>

namespace armorchance {

// A character that a terminal acts on or that reorders the text around it:
// the C0 controls, DEL, the C1 controls (U+009B is an 8-bit CSI) and the
// bidirectional controls U+061C, U+200E, U+200F, U+202A to U+202E and U+2066
// to U+2069.
constexpr bool IsHiddenControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The length of the hidden control that starts at byte `i` of `text` (1 to
// 3 bytes of UTF-8), or 0 where none starts there.
std::size_t HiddenControlLength(std::string_view text, std::size_t i);

// Whether a text holds a hidden control or a byte that is not well-formed
// UTF-8, and so cannot be shown as it is.
bool NeedsEscapes(std::string_view text);

// On a terminal's line or in a table cell: as it is, or where it is empty or
// needs escapes, quoted as JSON with each hidden control escaped (\u001b,
// \u009b, \u202e) and each byte that is not UTF-8 as U+FFFD.
std::string TerminalText(std::string_view text);

// A path on a terminal's line: as TerminalText, but each byte that is not
// UTF-8 is kept as \xHH, since a path names its file by its bytes.
std::string TerminalPath(std::string_view path);

// One cell of a CSV text column, which no spreadsheet reads as a formula:
// the terminal's form where the text needs escapes (an empty text stays
// empty), with a "'" before a cell that begins with "=", "+", "-", "@", a
// tab or a carriage return, then quoted as RFC 4180 asks.
void AppendCsvText(std::string& out, std::string_view text);

// In the page's plain text (a summary to paste): isolated between U+2068 and
// U+2069, each hidden control shown by its code point ("[U+202E]") and each
// byte that is not UTF-8 as U+FFFD, as the page's lists show a name.
std::string IsolatedText(std::string_view text);

// In XML or SVG text and attributes: the markup's own characters as
// entities, each hidden control shown by its code point and each character
// that XML forbids (U+FFFE, U+FFFF, a byte that is not UTF-8) as U+FFFD, so
// that every document parses.
void AppendMarkupText(std::string& out, std::string_view text);

}  // namespace armorchance
