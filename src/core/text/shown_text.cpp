/*
 * Shows outside text in four media, each with its own rules for hidden controls and for bytes that
 * are not UTF-8. HiddenControlLength and Utf8SequenceLength classify the bytes at each offset, and
 * NeedsEscapes uses both to choose between the text as it is and an escaped form. TerminalText and
 * AppendCsvText fall back to JsonQuoted, while TerminalPath quotes each well-formed run with it
 * and writes other bytes as hex. IsolatedText and AppendMarkupText share AppendByCodePoints and
 * differ only in how a plain character is appended.
 */
#include "text/shown_text.h"

#include <array>

#include "text/json_string.h"
#include "text/plain_text.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace armorchance {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// "[U+202E]": a character by its code point, as the page's lists show one.
void AppendCodePoint(std::string& out, std::string_view utf8) {
  // Digits are gathered lowest first and written back in reverse, at least four and at most six,
  // which is enough for U+10FFFF. U+1B gives "[U+001B]", U+202E gives "[U+202E]", and an empty
  // view gives "[U+0000]".
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::u32string decoded = DecodeUtf8(utf8);
  char32_t c = decoded.empty() ? 0 : decoded.front();
  std::array<char, 6> digits{};
  int n = 0;
  do {
    digits[static_cast<std::size_t>(n++)] = kHex[c & 0xF];
    c >>= 4;
  } while (c != 0 || n < 4);
  out += "[U+";
  while (n > 0) out.push_back(digits[static_cast<std::size_t>(--n)]);
  out.push_back(']');
}

// A text with each hidden control by its code point and each byte that is not
// UTF-8 as U+FFFD; `plain` appends a run of the rest.
template <typename AppendPlain>
void AppendByCodePoints(std::string& out, std::string_view text, AppendPlain plain) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Controls are tested before UTF-8 because each one is itself well formed and would otherwise
    // reach `plain` untouched.
    if (const std::size_t control = HiddenControlLength(text, i); control != 0) {
      AppendCodePoint(out, text.substr(i, control));
      i += control;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(text, i);
    // A bad byte is replaced on its own and the scan resumes at the next byte, so each byte of a
    // cut-off sequence gives its own U+FFFD.
    if (length == 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    plain(out, text.substr(i, length));
    i += length;
  }
}

}  // namespace

std::size_t HiddenControlLength(std::string_view text, std::size_t i) {
  // Bytes past the end read as 0, which matches no second or third byte tested below, so a control
  // cut off at the end is not reported.
  const auto byte = [&](std::size_t k) {
    return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
  };
  const unsigned lead = byte(0);
  if (lead < 0x20 || lead == 0x7F) return 1;
  if (lead == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F) return 2;  // C1
  if (lead == 0xD8 && byte(1) == 0x9C) return 2;                     // U+061C
  // E2 80 8E and 8F encode U+200E and U+200F, and E2 80 AA to AE encode U+202A to U+202E.
  if (lead == 0xE2 && byte(1) == 0x80) {
    const unsigned last = byte(2);
    if (last == 0x8E || last == 0x8F || (last >= 0xAA && last <= 0xAE)) return 3;
  }
  // E2 81 A6 to A9 encode U+2066 to U+2069.
  if (lead == 0xE2 && byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9) return 3;
  return 0;
}

bool NeedsEscapes(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Printable ASCII is skipped one byte at a time, without either lookup.
    if (c >= 0x20 && c < 0x7F) {
      ++i;
      continue;
    }
    if (HiddenControlLength(text, i) != 0) return true;
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) return true;
    i += length;
  }
  return false;
}

std::string TerminalText(std::string_view text) {
  // An empty text is quoted too, so it shows as "" rather than as nothing.
  if (!text.empty() && !NeedsEscapes(text)) return std::string(text);
  return JsonQuoted(text);
}

std::string TerminalPath(std::string_view path) {
  static constexpr char kHex[] = "0123456789abcdef";
  if (!path.empty() && !NeedsEscapes(path)) return std::string(path);
  std::string out = "\"";
  std::size_t i = 0;
  while (i < path.size()) {
    std::size_t end = i;
    while (end < path.size() && Utf8SequenceLength(path, end) != 0) {
      end += Utf8SequenceLength(path, end);
    }
    // Each well-formed run is quoted on its own and its outer quotes are cut off, so escapes stay
    // JSON's. Each bad byte between runs goes in as \x and two lowercase hex digits: bytes 61 FF
    // give "a\xff".
    if (end > i) {
      const std::string run = JsonQuoted(path.substr(i, end - i));
      out.append(run, 1, run.size() - 2);
      i = end;
      continue;
    }
    const auto b = static_cast<unsigned char>(path[i++]);
    out += "\\x";
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0xF]);
  }
  return out + "\"";
}

void AppendCsvText(std::string& out, std::string_view text) {
  // Only a text that needs escapes is quoted here, so an empty text stays an empty cell. A quoted
  // text begins with a quote and so never takes the "'".
  std::string shown = NeedsEscapes(text) ? JsonQuoted(text) : std::string(text);
  // A spreadsheet takes a cell that begins so as a formula, and a leading
  // "'" as the mark of a text.
  if (!shown.empty() &&
      std::string_view("=+-@\t\r").find(shown.front()) != std::string_view::npos) {
    shown.insert(shown.begin(), '\'');
  }
  AppendCsvField(out, shown);
}

std::string IsolatedText(std::string_view text) {
  // U+2068 and U+2069 are hidden controls themselves, so any in the text come out as "[U+2069]"
  // and cannot end the isolate early.
  std::string out = "\xE2\x81\xA8";  // U+2068
  AppendByCodePoints(out, text, [](std::string& o, std::string_view c) { o.append(c); });
  out += "\xE2\x81\xA9";  // U+2069
  return out;
}

void AppendMarkupText(std::string& out, std::string_view text) {
  AppendByCodePoints(out, text, [](std::string& o, std::string_view c) {
    // U+FFFE and U+FFFF are EF BF BE and EF BF BF.
    if (c == "\xEF\xBF\xBE" || c == "\xEF\xBF\xBF") {
      o += kReplacement;
      return;
    }
    // `c` is one well-formed sequence, and a longer sequence's lead byte is 0xC2 or above, so only
    // single ASCII characters reach the entity cases.
    switch (c.front()) {
      case '&':
        o += "&amp;";
        break;
      case '<':
        o += "&lt;";
        break;
      case '>':
        o += "&gt;";
        break;
      case '"':
        o += "&quot;";
        break;
      case '\'':
        o += "&#39;";
        break;
      default:
        o.append(c);
    }
  });
}

}  // namespace armorchance
