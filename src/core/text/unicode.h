#pragma once
// Unicode normalization (NFD, NFC) and full case folding, from tables made
// at build time out of the Unicode Character Database (make_unicode_tables),
// so that every build of the core folds alike; no library of the platform's.

#include <string>
#include <string_view>

namespace armorchance {

// Code points of well-formed UTF-8 (text/utf8.h), and back.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

std::u32string Nfd(std::u32string_view text);
std::u32string Nfc(std::u32string_view text);
// The full case folding of CaseFolding.txt (its C and F mappings).
std::u32string CaseFold(std::u32string_view text);

// The same for two texts that are the same but for letter case and the form
// of their characters: NFC(CaseFold(NFD(text))), the canonical caseless
// match of the Unicode Standard (section 3.13), in UTF-8. "Ä", "ä" and "a"
// with a combining diaeresis have one key; so do "ΣΑΣ" and "σας".
std::string CaselessKey(std::string_view utf8);

}  // namespace armorchance
