#pragma once
// How a line words Deflection beside the game and the shell type, once for
// every front end.

#include <array>
#include <string_view>

namespace armorchance {

// Deflection as a line says it: in full, and as the summary's situation adds
// it, where it says nothing of Deflection unset.
struct DeflectionWording {
  std::string_view full;
  std::string_view added;
};

// By Deflection: unset, then set.
inline constexpr std::array<DeflectionWording, 2> kDeflectionWording{{
    {"deflection off", ""},
    {"deflection on", "with deflection"},
}};

constexpr const DeflectionWording& DeflectionWordingOf(bool deflection) {
  return kDeflectionWording[deflection ? 1 : 0];
}

}  // namespace armorchance
