/*
 * Checks, encodes and measures UTF-8. Utf8SequenceLength judges one sequence by its lead byte and
 * the allowed range of its second byte, and FindInvalidUtf8 walks a text by those lengths.
 * AppendUtf8 writes a code point in one to four bytes, and Utf16Length counts UTF-16 units from
 * lead bytes alone.
 */
#include "text/utf8.h"

namespace armorchance {

// The length of the well-formed UTF-8 sequence that starts at `i`, or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  // There is no bounds check here: `i` must be below text.size(), and bytes past the lead are read
  // only after the length check below.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // The second byte's range rules out overlong forms, surrogates and code
  // points above U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // C0 and C1 would only start overlong two-byte forms, and 80 to BF are continuation bytes, so
  // neither can lead.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 below A0 is overlong, ED above 9F is a surrogate, F0 below 90 is overlong, and F4 above
    // 8F lies beyond U+10FFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Since i is below the size, the subtraction cannot wrap, and a cut-off sequence gives 0.
  if (text.size() - i < length) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

std::optional<std::size_t> FindInvalidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) return i;
    i += length;
  }
  return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // U+20AC gives E2, then 0x80 | 0x02 = 0x82, then 0x80 | 0x2C = 0xAC.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Each sequence is one unit, but one of four bytes (beyond U+FFFF) is two.
std::size_t Utf16Length(std::string_view wellFormed) {
  std::size_t units = 0;
  for (const char c : wellFormed) {
    const auto b = static_cast<unsigned char>(c);
    // Every byte except a continuation byte starts one unit, and a lead of F0 or above adds the
    // second unit of a surrogate pair: "a", U+20AC and U+1F600 take 1 + 1 + 2 = 4.
    units += (b & 0xC0) != 0x80 ? 1 : 0;
    units += b >= 0xF0 ? 1 : 0;
  }
  return units;
}

}  // namespace armorchance
