// The cost of one press of "Calculate", for each game and shell type, at the
// window's start values and at the heavy table.

#include <benchmark/benchmark.h>

#include <string>

#include "app/calculate.h"
#include "app/start_values.h"
#include "heavy_table.h"
#include "rules/extended.h"

namespace armorchance {
namespace {

constexpr const char* kGames[] = {"Steelmarch", "TVK"};
constexpr const char* kShells[] = {"AP", "APHE", "APBC", "APCR", "HVAP", "APDS", "HEAT"};

void BM_Calculate(benchmark::State& bm, int game, int shell, bool heavy) {
  CalcState state;
  state.Deflection = heavy;
  CalculateInputs in = StartInputs();
  in.gameIndex = game;
  in.shellTypeIndex = shell;
  if (heavy) in = bench::HeavyInputs(game, shell);
  for (auto _ : bm) {
    std::string text = Calculate(state, in);
    benchmark::DoNotOptimize(text);
  }
  bm.SetItemsProcessed(bm.iterations());
  bm.SetLabel(kSoftExtended ? "software Extended" : "long double");
}

const int kRegistered = [] {
  for (bool heavy : {false, true}) {
    for (int game = 0; game < 2; ++game) {
      for (int shell = 0; shell < 7; ++shell) {
        const std::string name = std::string("Calculate/") + kGames[game] + "/" + kShells[shell] +
                                 (heavy ? "/heavy" : "/start");
        benchmark::RegisterBenchmark(name.c_str(), BM_Calculate, game, shell, heavy);
      }
    }
  }
  return 0;
}();

}  // namespace
}  // namespace armorchance
