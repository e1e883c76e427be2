#pragma once
// Names from outside listed in a message: each quoted as a message quotes a
// text, and no more of them than a message can hold.

#include <cstddef>
#include <span>
#include <string>

namespace armorchance {

// The most names a message lists.
inline constexpr std::size_t kMaxListedNames = 20;

// "\"a\", \"b\"", or with more than kMaxListedNames names the first of them
// and "and 6980 more"; "(none)" when there are none.
std::string QuotedNameList(std::span<const std::string> names);

}  // namespace armorchance
