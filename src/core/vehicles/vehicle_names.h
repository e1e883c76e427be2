#pragma once
// The names of vehicles: what a new name must be, and how a library's names
// are told apart. Names are one when they are the same but for letter case
// and the form of their characters (text/unicode.h: "Tiger" and "TIGER",
// "Ä", "ä" and "a" with a combining diaeresis); a name is found again as it
// was typed, in any such case or form.
//
// A library read under older rules may hold two names that are one in this
// sense: a clash. It is still read, and each vehicle of a clash is found by
// its exact name; only a save that would add to a clash is refused.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace armorchance::vehicles {

inline constexpr std::size_t kMaxNameCharacters = 200;

// Why a vehicle cannot be saved under this name, as the end of a sentence
// about it ("holds a control character, U+000A"); none for a good name: valid
// UTF-8, not empty, not only blanks, no control characters, at most
// kMaxNameCharacters characters.
std::optional<std::string> NameFault(std::string_view name);

// A library's names, indexed by exact name and by caseless key: found and
// checked with a hash each, never name against name.
class LibraryNames {
 public:
  explicit LibraryNames(std::span<const std::string> names);

  // The vehicle a name finds, by its exact name first, else by its key.
  struct Found {
    std::optional<std::size_t> index;  // none for no vehicle or several
    std::vector<std::size_t> several;  // a clash the name falls in, with no exact match
  };
  Found Find(std::string_view name) const;

  // The vehicles whose names are one but written otherwise, each clash in
  // the order of the library.
  std::vector<std::vector<std::size_t>> Clashes() const;

  // What saving a vehicle under `name` does: replace one (the name as it is,
  // or the one vehicle of its key), add one, or nothing, with the reason.
  struct Save {
    std::optional<std::size_t> replaces;  // none: added at the end
    std::optional<std::size_t> taken;     // a vehicle of that name is there, and no --replace
    std::vector<std::size_t> clash;       // refused: the name would add to this clash
  };
  Save SaveAs(std::string_view name, bool replace) const;

 private:
  std::span<const std::string> names_;
  std::unordered_map<std::string_view, std::size_t> exact_;
  std::vector<std::string> keys_;
  std::unordered_map<std::string_view, std::vector<std::size_t>> byKey_;
};

// "the names \"Tiger\" and \"TIGER\"", "the names \"a\", \"A\" and \"À\"" of a clash;
// of a clash of more than kMaxListedNames names, the first of them and "and 6980 more".
std::string ClashNames(std::span<const std::string> names, std::span<const std::size_t> clash);

}  // namespace armorchance::vehicles
