#pragma once
// The second game's chance rules: for each group of shell types, the blocks
// that count a slot by the row's Kind, and the deflection table that takes
// over every block's count when Deflection is set.
//
// The normal block serves its kinds, the sloped block Kind 1, the round block
// Kind 2; the second value of a row marked "r" (5/5r) is always counted by
// the round block, whatever the Kind. So every slot is counted by exactly one
// block.

#include <optional>

#include "rules/kind_set.h"
#include "rules/tvk/tvk_block.h"
#include "rules/tvk/tvk_deflection_tables.h"

namespace armorchance::tvk {

struct ChanceRules {
  KindSet normalKinds;  // {0}, or {0, 1} where there is no sloped block
  Block normal;
  std::optional<Block> sloped;  // serves Kind 1
  Block round;                  // serves Kind 2, and the second value of 5/5r
  const Block* deflection;      // none: Deflection has no effect
};

// ---- "AP" and "APHE": the normal block serves Kind 0 and 1; no sloped block.

// clang-format off
inline constexpr Block kApNormal = [] {
  using namespace notation;
  return Block{
      .opening = {V <= 2 * P, V <= 1.5_dec * P, V <= 1.2_dec * P},
      .ladder = {{
          {6, V <= P,            3},
          {5, V <= P,            6},
          {4, V <= 0.9_dec * P,  6},
          {3, V <= 0.8_dec * P,  6},
          {2, V <= 0.67_dec * P, 6},
          {1, V <= 0.5_dec * P,  3},
          {0, V <= 0.34_dec * P, 3},
      }},
  };
}();
// clang-format on

// clang-format off
inline constexpr Block kApRound = [] {
  using namespace notation;
  return Block{
      .opening = {V <= 1.5_dec * P, V <= 1.2_dec * P, V <= P},
      .ladder = {{
          {6, V <= P,            3},
          {5, V <= 0.9_dec * P,  6},
          {4, V <= 0.8_dec * P,  6},
          {3, V <= 0.67_dec * P, 6},
          {2, V <= 0.5_dec * P,  6},
          {1, V <= 0.34_dec * P, 3},
          {0, V <= 0.25_dec * P, 3},
      }},
  };
}();
// clang-format on

inline constexpr ChanceRules kApRules = {
    .normalKinds = {0, 1},
    .normal = kApNormal,
    .sloped = std::nullopt,
    .round = kApRound,
    .deflection = &kApDeflection,
};

// ---- "APBC".

// clang-format off
inline constexpr Block kApbcNormal = [] {
  using namespace notation;
  return Block{
      .opening = {V <= 2 * P, V <= 1.5_dec * P, V <= 1.15_dec * P},
      .ladder = {{
          {6, V <= P,            3},
          {5, V <= 0.95_dec * P, 6},
          {4, V <= 0.9_dec * P,  6},
          {3, V <= 0.8_dec * P,  6},
          {2, V <= 0.67_dec * P, 6},
          {1, V <= 0.5_dec * P,  3},
          {0, V <= 0.34_dec * P, 3},
      }},
  };
}();
// clang-format on

// clang-format off
inline constexpr Block kApbcSloped = [] {
  using namespace notation;
  return Block{
      .opening = {V <= 2 * P, V <= 1.5_dec * P, V <= 1.25_dec * P},
      .ladder = {{
          {6, V <= 1.15_dec * P, 3},
          {5, V <= P,            6},
          {4, V <= 0.95_dec * P, 6},
          {3, V <= 0.85_dec * P, 6},
          {2, V <= 0.7_dec * P,  6},
          {1, V <= 0.52_dec * P, 3},
          {0, V <= 0.35_dec * P, 3},
      }},
  };
}();
// clang-format on

// clang-format off
inline constexpr Block kApbcRound = [] {
  using namespace notation;
  return Block{
      .opening = {V <= 1.7_dec * P, V <= 1.3_dec * P, V <= 1.1_dec * P},
      .ladder = {{
          {6, V <= P,            3},
          {5, V <= 0.95_dec * P, 6},
          {4, V <= 0.85_dec * P, 6},
          {3, V <= 0.7_dec * P,  6},
          {2, V <= 0.52_dec * P, 6},
          {1, V <= 0.35_dec * P, 3},
          {0, V <= 0.25_dec * P, 3},
      }},
  };
}();
// clang-format on

inline constexpr ChanceRules kApbcRules = {
    .normalKinds = {0},
    .normal = kApbcNormal,
    .sloped = kApbcSloped,
    .round = kApbcRound,
    .deflection = &kApbcDeflection,
};

// ---- "APCR".

// clang-format off
inline constexpr Block kApcrNormal = [] {
  using namespace notation;
  return Block{
      .opening = {V <= 2 * P, V <= 1.5_dec * P, V <= 1.1_dec * P},
      .ladder = {{
          {6, V <= P,            3},
          {5, V <= 0.95_dec * P, 6},
          {4, V <= 0.9_dec * P,  6},
          {3, V <= 0.8_dec * P,  6},
          {2, V <= 0.67_dec * P, 6},
          {1, V <= 0.5_dec * P,  3},
          {0, V <= 0.34_dec * P, 3},
      }},
  };
}();
// clang-format on

// clang-format off
inline constexpr Block kApcrSloped = [] {
  using namespace notation;
  return Block{
      .opening = {V <= 1.5_dec * P, V <= 1.3_dec * P, V <= 1.1_dec * P},
      .ladder = {{
          {6, V <= 0.95_dec * P, 3},
          {5, V <= 0.9_dec * P,  6},
          {4, V <= 0.8_dec * P,  6},
          {3, V <= 0.67_dec * P, 6},
          {2, V <= 0.5_dec * P,  6},
          {1, V <= 0.34_dec * P, 3},
          {0, V <= 0.25_dec * P, 3},
      }},
  };
}();
// clang-format on

// The round block: the sloped block's ladder with other opening tests.
// clang-format off
inline constexpr Block kApcrRound = [] {
  using namespace notation;
  return Block{
      .opening = {V <= 1.5_dec * P, V <= 1.1_dec * P, V <= P},
      .ladder = {{
          {6, V <= 0.95_dec * P, 3},
          {5, V <= 0.9_dec * P,  6},
          {4, V <= 0.8_dec * P,  6},
          {3, V <= 0.67_dec * P, 6},
          {2, V <= 0.5_dec * P,  6},
          {1, V <= 0.34_dec * P, 3},
          {0, V <= 0.25_dec * P, 3},
      }},
  };
}();
// clang-format on

inline constexpr ChanceRules kApcrRules = {
    .normalKinds = {0},
    .normal = kApcrNormal,
    .sloped = kApcrSloped,
    .round = kApcrRound,
    .deflection = &kApcrDeflection,
};

// ---- "HVAP": the blocks of "APCR", and Deflection has no effect.

inline constexpr ChanceRules kHvapRules = {
    .normalKinds = {0},
    .normal = kApcrNormal,
    .sloped = kApcrSloped,
    .round = kApcrRound,
    .deflection = nullptr,
};

// ---- "APDS": Deflection has no effect.

// clang-format off
inline constexpr Block kApdsNormal = [] {
  using namespace notation;
  return Block{
      .opening = {V <= 2 * P, V <= 1.5_dec * P, V <= 1.1_dec * P},
      .ladder = {{
          {6, V <= P,            3},
          {5, V <= 0.95_dec * P, 6},
          {4, V <= 0.9_dec * P,  6},
          {3, V <= 0.75_dec * P, 6},
          {2, V <= 0.67_dec * P, 6},
          {1, V <= 0.5_dec * P,  3},
          {0, V <= 0.34_dec * P, 3},
      }},
  };
}();
// clang-format on

// clang-format off
inline constexpr Block kApdsSloped = [] {
  using namespace notation;
  return Block{
      .opening = {V <= 1.4_dec * P, V <= 1.2_dec * P, V <= P},
      .ladder = {{
          {6, V <= 0.9_dec * P,  3},
          {5, V <= 0.85_dec * P, 6},
          {4, V <= 0.75_dec * P, 6},
          {3, V <= 0.65_dec * P, 6},
          {2, V <= 0.5_dec * P,  6},
          {1, V <= 0.33_dec * P, 3},
          {0, V <= 0.2_dec * P,  3},
      }},
  };
}();
// clang-format on

// clang-format off
inline constexpr Block kApdsRound = [] {
  using namespace notation;
  return Block{
      .opening = {V <= 1.5_dec * P, V <= 1.1_dec * P, V <= P},
      .ladder = {{
          {6, V <= 0.95_dec * P, 3},
          {5, V <= 0.9_dec * P,  6},
          {4, V <= 0.75_dec * P, 6},
          {3, V <= 0.67_dec * P, 6},
          {2, V <= 0.5_dec * P,  6},
          {1, V <= 0.34_dec * P, 3},
          {0, V <= 0.25_dec * P, 3},
      }},
  };
}();
// clang-format on

inline constexpr ChanceRules kApdsRules = {
    .normalKinds = {0},
    .normal = kApdsNormal,
    .sloped = kApdsSloped,
    .round = kApdsRound,
    .deflection = nullptr,
};

// ---- "HEAT": the normal and round blocks of "HVAP", a sloped block of its own.

// clang-format off
inline constexpr Block kHeatSloped = [] {
  using namespace notation;
  return Block{
      .opening = {V <= 2 * P, V <= 1.5_dec * P, V <= 1.1_dec * P},
      .ladder = {{
          {6, V <= P,            3},
          {5, V <= 0.95_dec * P, 6},
          {4, V <= 0.9_dec * P,  6},
          {3, V <= 0.75_dec * P, 6},
          {2, V <= 0.5_dec * P,  6},
          {1, V <= 0.25_dec * P, 3},
          {0, V <= 0.1_dec * P,  3},
      }},
  };
}();
// clang-format on

inline constexpr ChanceRules kHeatRules = {
    .normalKinds = {0},
    .normal = kHvapRules.normal,
    .sloped = kHeatSloped,
    .round = kHvapRules.round,
    .deflection = &kHeatDeflection,
};

static_assert(IsSecondGameBlock(kApNormal) && IsSecondGameBlock(kApRound));
static_assert(IsSecondGameBlock(kApbcNormal) && IsSecondGameBlock(kApbcSloped) &&
              IsSecondGameBlock(kApbcRound));
static_assert(IsSecondGameBlock(kApcrNormal) && IsSecondGameBlock(kApcrSloped) &&
              IsSecondGameBlock(kApcrRound));
static_assert(IsSecondGameBlock(kApdsNormal) && IsSecondGameBlock(kApdsSloped) &&
              IsSecondGameBlock(kApdsRound));
static_assert(IsSecondGameBlock(kHeatSloped));

}  // namespace armorchance::tvk
