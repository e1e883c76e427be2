#pragma once
// Each game's evaluator, with the chance function as the rules name it that
// each shell type index, 0 "AP" to 6 "HEAT", reaches.

#include <array>
#include <ostream>
#include <string_view>

#include "rules/average_rows.h"
#include "rules/choices.h"
#include "rules/steelmarch/calc_steelmarch.h"
#include "rules/steelmarch/steelmarch_chance.h"
#include "rules/tvk/calc_tvk.h"
#include "rules/tvk/tvk_chance.h"
#include "services/calculate.h"

namespace armorchance::testing_support {

struct Evaluator {
  std::string_view game;
  void (*calc)(CalcState& state, int shellTypeIndex);
  std::array<RowChanceFunction, kShellTypeCount> chanceOfShell;
};

// Failures name the game.
inline void PrintTo(const Evaluator& evaluator, std::ostream* os) { *os << evaluator.game; }

inline constexpr Evaluator kSteelmarchEvaluator = {
    kGameNames[ItemIndex(Game::kSteelmarch)],
    CalcSteelmarch,
    {SteelmarchApChance, SteelmarchApChance, SteelmarchApbcChance, SteelmarchApcrChance,
     SteelmarchApcrChance, SteelmarchApcrChance, SteelmarchHeatChance},
};

inline constexpr Evaluator kTvkEvaluator = {
    kGameNames[ItemIndex(Game::kTvk)],
    CalcTvk,
    {TvkApChance, TvkApChance, TvkApbcChance, TvkApcrChance, TvkHvapChance, TvkApdsChance,
     TvkHeatChance},
};

inline constexpr std::array<Evaluator, kGameCount> kEvaluators = {kSteelmarchEvaluator,
                                                                  kTvkEvaluator};

}  // namespace armorchance::testing_support
