#pragma once
// The x87 unit counts Extended at the precision its control word sets: a
// program may start at 53 bits (Windows x64 does) or a library loaded into
// it may set that, and then every extended operation rounds as a double.
// For as long as one lives, an X87PrecisionScope holds the unit at 64 bits,
// rounding to nearest, and gives the caller's control word back after.

#include <cstdint>

#include "rules/extended.h"

namespace armorchance {

#if !ARMORCHANCE_EXTENDED_IS_SOFT && (defined(__x86_64__) || defined(__i386__))
#define ARMORCHANCE_X87_CONTROL_WORD 1

// The precision field (bits 8 and 9) at 64 bits and the rounding field
// (bits 10 and 11) at nearest.
inline constexpr std::uint16_t kX87PrecisionAndRounding = 0x0F00;
inline constexpr std::uint16_t kX87Precision64Nearest = 0x0300;

inline std::uint16_t X87ControlWord() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word) : : "memory");
  return word;
}

inline void SetX87ControlWord(std::uint16_t word) {
  asm volatile("fldcw %0" : : "m"(word) : "memory");
}

class X87PrecisionScope {
 public:
  X87PrecisionScope() : saved_(X87ControlWord()) {
    const auto wanted =
        static_cast<std::uint16_t>((saved_ & ~kX87PrecisionAndRounding) | kX87Precision64Nearest);
    if (wanted != saved_) SetX87ControlWord(wanted);
  }
  ~X87PrecisionScope() {
    if (X87ControlWord() != saved_) SetX87ControlWord(saved_);
  }
  X87PrecisionScope(const X87PrecisionScope&) = delete;
  X87PrecisionScope& operator=(const X87PrecisionScope&) = delete;

 private:
  std::uint16_t saved_;
};
#else
#define ARMORCHANCE_X87_CONTROL_WORD 0
// The software type and other units round as the rules say by themselves.
class X87PrecisionScope {};
#endif

}  // namespace armorchance
