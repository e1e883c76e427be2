#pragma once
// A table with one row for each enumerator of an enum, in their order, so
// that an enumerator's row is found by its value.

#include <array>
#include <cstddef>

namespace armorchance {

// True when row i names the enumerator of value i in its field `key`.
template <class Row, std::size_t N, class Enum>
constexpr bool InEnumOrder(const std::array<Row, N>& table, Enum Row::*key) {
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(table[i].*key) != i) return false;
  }
  return true;
}

template <class Row, std::size_t N, class Enum>
constexpr const Row& RowOf(const std::array<Row, N>& table, Enum value) {
  return table[static_cast<std::size_t>(value)];
}

}  // namespace armorchance
