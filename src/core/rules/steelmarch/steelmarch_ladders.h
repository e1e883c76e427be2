#pragma once
// The first game's ladders. Every chance function counts a slot with the same
// opening tests and then the ladder that serves the row's Kind. A ladder runs
// steps 6 to 1; with Deflection it runs steps 5 to 0, and a step with a
// second amount adds that one instead.

#include <array>

#include "rules/kind_set.h"
#include "rules/notation.h"

namespace armorchance::steelmarch {

struct LadderStep {
  int step;
  notation::Test test;
  int adds;
  int addsWithDeflection;

  constexpr LadderStep(int s, notation::Test t, int a)
      : step(s), test(t), adds(a), addsWithDeflection(a) {}
  constexpr LadderStep(int s, notation::Test t, int a, int withDeflection)
      : step(s), test(t), adds(a), addsWithDeflection(withDeflection) {}
};

using Ladder = std::array<LadderStep, 7>;

struct ChanceRules {
  KindSet firstKinds;
  Ladder first;
  KindSet secondKinds;
  Ladder second;
};

// Each adds 1 when it holds, before the ladder.
// clang-format off
inline constexpr std::array<notation::Test, 3> kOpeningTests = [] {
  using namespace notation;
  return std::array<Test, 3>{
      V <= 2 * P,
      V <= 1.5_dec * P,
      V <= P + 1,
  };
}();
// clang-format on

// "AP" and "APHE".
// clang-format off
inline constexpr ChanceRules kApRules = [] {
  using namespace notation;
  return ChanceRules{
      .firstKinds = {0, 1},
      .first = {{
          {6, V <= P,                      3},
          {5, V <= P,                      6, 3},
          {4, V <= P - 1 || A <= P / 2,    6},
          {3, V <= P - 3 || A <= P / 2,    6},
          {2, V <= P - 5 || A <= P / 2,    6},
          {1, V <= P / 2,                  6},
          {0, V <= P / 4,                  6},
      }},
      .secondKinds = {2},
      .second = {{
          {6, V <= P,                      3},
          {5, V <= P - 1 || A <= P / 2,    6, 3},
          {4, V <= P - 3 || A <= P / 2,    6},
          {3, V <= P - 5 || A <= P / 2,    6},
          {2, V <= P / 2,                  6},
          {1, V <= P / 4,                  6},
          {0, V <= P / 4,                  6},
      }},
  };
}();
// clang-format on

// "APBC": sloped rows have a ladder of their own, the other one with a looser
// step 6; neither has a step 0.
// clang-format off
inline constexpr ChanceRules kApbcRules = [] {
  using namespace notation;
  return ChanceRules{
      .firstKinds = {0, 2},
      .first = {{
          {6, V <= P,                      3},
          {5, V <= P,                      6, 3},
          {4, V <= P - 1 || A <= P / 2,    6},
          {3, V <= P - 3 || A <= P / 2,    6},
          {2, V <= P - 5 || A <= P / 2,    6},
          {1, V <= P / 2,                  6},
          {0, None,                        0},
      }},
      .secondKinds = {1},
      .second = {{
          {6, V <= P + 1,                  3},
          {5, V <= P,                      6, 3},
          {4, V <= P - 1 || A <= P / 2,    6},
          {3, V <= P - 3 || A <= P / 2,    6},
          {2, V <= P - 5 || A <= P / 2,    6},
          {1, V <= P / 2,                  6},
          {0, None,                        0},
      }},
  };
}();
// clang-format on

// "APCR", "HVAP" and "APDS".
// clang-format off
inline constexpr ChanceRules kApcrRules = [] {
  using namespace notation;
  return ChanceRules{
      .firstKinds = {0},
      .first = {{
          {6, V <= P,                          3},
          {5, V <= P - 2 || A <= 3 * P / 4,    6, 3},
          {4, V <= P - 6 || A <= 3 * P / 4,    6},
          {3, V <= 3 * P / 4,                  6},
          {2, V <= P / 2,                      6},
          {1, V <= P / 4,                      6},
          {0, V <= P / 4,                      6},
      }},
      .secondKinds = {1, 2},
      .second = {{
          {6, V <= P - 2 || A <= 3 * P / 4,    3},
          {5, V <= P - 6 || A <= 3 * P / 4,    6, 3},
          {4, V <= 3 * P / 4,                  6},
          {3, V <= P / 2,                      6},
          {2, V <= P / 4,                      6},
          {1, V <= P / 4,                      6},
          {0, V <= P / 4,                      6},
      }},
  };
}();
// clang-format on

// "HEAT".
// clang-format off
inline constexpr ChanceRules kHeatRules = [] {
  using namespace notation;
  return ChanceRules{
      .firstKinds = {0, 1},
      .first = {{
          {6, V <= P,                          3},
          {5, V <= P,                          6, 3},
          {4, V <= P - 2 || A <= 3 * P / 4,    6},
          {3, V <= P - 6 || A <= 3 * P / 4,    6},
          {2, V <= 3 * P / 4,                  6},
          {1, V <= P / 4,                      6},
          {0, V <= P / 10,                     6},
      }},
      .secondKinds = {2},
      .second = {{
          {6, V <= P,                          3},
          {5, V <= P - 2 || A <= 3 * P / 4,    6, 3},
          {4, V <= P - 6 || A <= 3 * P / 4,    6},
          {3, V <= 3 * P / 4,                  6},
          {2, V <= P / 4,                      6},
          {1, V <= P / 10,                     6},
          {0, V <= P / 10,                     6},
      }},
  };
}();
// clang-format on

}  // namespace armorchance::steelmarch
