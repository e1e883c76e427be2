#pragma once
// A game's rule tables, one for each of its chance functions, looked up by
// the chance function that a shell type calls (kShellTypes in choices.h).

#include <array>
#include <cstddef>

namespace armorchance {

template <typename Chance, typename Rules, std::size_t N>
class RulesByChance {
 public:
  struct Entry {
    Chance chance;
    const Rules* rules;
  };

  // Each entry stands at its chance function's place, so that the chance
  // function indexes the table; any other order stops the build.
  consteval explicit RulesByChance(const std::array<Entry, N>& entries) : entries_(entries) {
    for (std::size_t i = 0; i < N; ++i) {
      if (static_cast<std::size_t>(entries[i].chance) != i) {
        throw "list the rules in the order of their chance functions";
      }
    }
  }

  constexpr const Rules& operator[](Chance chance) const {
    return *entries_[static_cast<std::size_t>(chance)].rules;
  }

 private:
  std::array<Entry, N> entries_;
};

}  // namespace armorchance
