/*
 * Checks a proposed vehicle name and indexes a library's names so that finding a name, listing
 * clashes and deciding a save each cost a hash lookup or two. NameFault tests in a fixed order:
 * UTF-8 validity (with its own wording for an encoded lone surrogate), emptiness, control
 * characters, blanks only, then length in code points. LibraryNames keeps a span of the caller's
 * strings and string_view keys into them and into its own keys_, so the strings passed in must
 * outlive it. Find tries the exact map before the caseless one, and SaveAs turns its answer into a
 * decision; ClashNames words one clash that Clashes returns.
 */
#include "vehicles/vehicle_names.h"

#include <algorithm>
#include <cstdio>

#include "text/json_string.h"
#include "text/name_list.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace armorchance::vehicles {
namespace {

// Unicode's White_Space characters.
bool IsBlank(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// The general category Cc.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Pads to at least four hex digits in upper case: 0x0A gives "U+000A", 0x1F600 gives "U+1F600".
std::string CodePointName(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

}  // namespace

std::optional<std::string> NameFault(std::string_view name) {
  if (const std::optional<std::size_t> bad = FindInvalidUtf8(name)) {
    // A surrogate, as a page's text may hold one alone, encoded as UTF-8
    // would encode it.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(name[*bad + k]); };
    // A lead byte 0xED followed by 0xA0–0xBF is how UTF-8's bit layout would write U+D800–U+DFFF;
    // any other invalid byte gets the plain message below.
    if (name.size() - *bad >= 3 && b(0) == 0xED && b(1) >= 0xA0 && b(1) <= 0xBF &&
        (b(2) & 0xC0) == 0x80) {
      // Rebuilds the code point from the three bytes: ED A0 80 gives 0xD000 | (0x20 << 6) | 0x00 =
      // 0xD800.
      const char32_t unit = 0xD000 | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
      return "holds " + CodePointName(unit) + ", half of a surrogate pair without its other half";
    }
    // The offset is zero-based, so the byte is numbered from 1 for a person.
    return "is not valid UTF-8 (byte " + std::to_string(*bad + 1) + ")";
  }
  // Comes after the UTF-8 check because an empty text is valid UTF-8.
  if (name.empty()) return "is empty";
  const std::u32string cps = DecodeUtf8(name);
  for (char32_t c : cps) {
    if (IsControl(c)) return "holds a control character, " + CodePointName(c);
  }
  bool blank = true;
  for (char32_t c : cps) blank = blank && IsBlank(c);
  if (blank) return "holds nothing but blanks";
  // Counts code points, not bytes: 200 two-byte "ä" are 400 bytes and still pass.
  if (cps.size() > kMaxNameCharacters) {
    return "is " + std::to_string(cps.size()) + " characters long, more than the " +
           std::to_string(kMaxNameCharacters) + " a name may have";
  }
  return std::nullopt;
}

LibraryNames::LibraryNames(std::span<const std::string> names) : names_(names) {
  keys_.reserve(names.size());
  exact_.reserve(names.size());
  byKey_.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    exact_.emplace(names[i], i);
    keys_.push_back(CaselessKey(names[i]));
  }
  // Filled only after keys_ is complete, so the views used as byKey_'s keys point at strings that
  // no longer move.
  for (std::size_t i = 0; i < names.size(); ++i) byKey_[keys_[i]].push_back(i);
}

LibraryNames::Found LibraryNames::Find(std::string_view name) const {
  // An exact match wins even when its key falls in a clash, which keeps each vehicle of a clash
  // reachable by the name it was saved under.
  if (const auto it = exact_.find(name); it != exact_.end()) return {it->second, {}};
  const std::string key = CaselessKey(name);
  const auto it = byKey_.find(key);
  if (it == byKey_.end()) return {};
  if (it->second.size() == 1) return {it->second.front(), {}};
  return {std::nullopt, it->second};
}

std::vector<std::vector<std::size_t>> LibraryNames::Clashes() const {
  std::vector<std::vector<std::size_t>> clashes;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const std::vector<std::size_t>& same = byKey_.at(keys_[i]);
    // Each clash is pushed once, at the index of its first member, so clashes come out in the
    // order their first names appear.
    if (same.size() > 1 && same.front() == i) clashes.push_back(same);
  }
  return clashes;
}

LibraryNames::Save LibraryNames::SaveAs(std::string_view name, bool replace) const {
  const Found found = Find(name);
  // A name that falls in a clash without matching one exactly is refused; a default Save means no
  // match, so the vehicle is added at the end.
  if (!found.several.empty()) return {std::nullopt, std::nullopt, found.several};
  if (!found.index) return {};
  if (!replace) return {std::nullopt, found.index, {}};
  return {found.index, std::nullopt, {}};
}

std::string ClashNames(std::span<const std::string> names, std::span<const std::size_t> clash) {
  const std::size_t listed = std::min(clash.size(), kMaxListedNames);
  const std::size_t more = clash.size() - listed;
  std::string out = "the names ";
  for (std::size_t i = 0; i < listed; ++i) {
    // Only the last listed name gets " and ", and only when none are left over; otherwise every
    // name is followed by a comma and the count comes last.
    if (i > 0) out += i + 1 == listed && more == 0 ? " and " : ", ";
    out += MessageQuoted(names[clash[i]]);
  }
  if (more > 0) out += " and " + std::to_string(more) + " more";
  return out;
}

}  // namespace armorchance::vehicles
