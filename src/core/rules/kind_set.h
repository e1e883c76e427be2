#pragma once
// Which armor kinds (0 normal, 1 sloped, 2 round) a ladder or block serves.
// A Kind outside 0 to 2 (a row whose kind buttons have no selection) is in no
// set.

#include <initializer_list>

namespace armorchance {

struct KindSet {
  unsigned mask = 0;

  constexpr KindSet() = default;
  constexpr KindSet(std::initializer_list<int> kinds) {
    for (int k : kinds) mask |= 1u << k;
  }

  constexpr bool Contains(double kind) const {
    for (int k = 0; k <= 2; ++k) {
      if (kind == k) return (mask >> k) & 1u;
    }
    return false;
  }
};

}  // namespace armorchance
