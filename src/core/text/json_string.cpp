#include "text/json_string.h"

#include <array>

#include "text/shown_text.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace armorchance {
namespace {

// The bytes a JSON string can hold as they are: printable ASCII but for the
// quote and the backslash.
constexpr std::array<bool, 256> kPlainJson = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x7F; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

constexpr char kHex[] = "0123456789abcdef";

void AppendUnicodeEscape(std::string& out, char32_t c) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(c >> shift) & 0xF]);
}

}  // namespace

bool IsPlainJson(std::string_view text) {
  for (const char c : text) {
    if (!kPlainJson[static_cast<unsigned char>(c)]) return false;
  }
  return true;
}

// Written by hand: nlohmann's dump with error_handler_t::replace gives the
// same bytes but costs about six times as much per line.
void AppendJsonString(std::string& out, std::string_view text) {
  out.push_back('"');
  std::size_t i = 0;
  while (i < text.size()) {
    // Plain ASCII goes over in one piece.
    std::size_t plain = i;
    while (plain < text.size() && kPlainJson[static_cast<unsigned char>(text[plain])]) ++plain;
    out.append(text.data() + i, plain - i);
    i = plain;
    if (i == text.size()) break;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      // A C1 or bidirectional control is escaped, so that no terminal acts
      // on it and no text around it is reordered.
      if (const std::size_t control = HiddenControlLength(text, i); control != 0) {
        AppendUnicodeEscape(out, DecodeUtf8(text.substr(i, control)).front());
        i += control;
        continue;
      }
      const std::size_t length = Utf8SequenceLength(text, i);
      if (length == 0) {
        out += "\xEF\xBF\xBD";  // U+FFFD
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        AppendUnicodeEscape(out, c);
    }
    ++i;
  }
  out.push_back('"');
}

std::string JsonQuoted(std::string_view text) {
  std::string quoted;
  AppendJsonString(quoted, text);
  return quoted;
}

std::string MessageQuoted(std::string_view text) {
  if (text.size() <= kMaxQuotedBytes) return JsonQuoted(text);
  std::size_t cut = kMaxQuotedBytes;
  // Back to the start of a character: continuation bytes are 10xxxxxx.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::string quoted = JsonQuoted(text.substr(0, cut));
  quoted.insert(quoted.size() - 1, "...");
  return quoted + " (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace armorchance
