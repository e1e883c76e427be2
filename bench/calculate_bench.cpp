// The cost of one press of "Calculate", for each game and shell type, at the
// window's start values and at the heavy table.

#include <benchmark/benchmark.h>

#include <string>

#include "heavy_table.h"
#include "rules/choices.h"
#include "rules/extended.h"
#include "services/calculate.h"
#include "services/start_values.h"

namespace armorchance {
namespace {

void BM_Calculate(benchmark::State& bm, int game, int shell, bool heavy) {
  CalcState state;
  Target in = StartInputs();
  in.gameIndex = game;
  in.shellTypeIndex = shell;
  if (heavy) in = bench::HeavyInputs(game, shell);
  in.deflection = heavy;
  for (auto _ : bm) {
    std::string text = Calculate(state, in);
    benchmark::DoNotOptimize(text);
  }
  bm.SetItemsProcessed(bm.iterations());
  bm.SetLabel(kSoftExtended ? "software Extended" : "long double");
}

const int kRegistered = [] {
  for (bool heavy : {false, true}) {
    for (int game = 0; game < kGameCount; ++game) {
      for (int shell = 0; shell < kShellTypeCount; ++shell) {
        const std::string name = "Calculate/" + std::string(kGameNames[game]) + "/" +
                                 std::string(kShellTypeNames[shell]) +
                                 (heavy ? "/heavy" : "/start");
        benchmark::RegisterBenchmark(name.c_str(), BM_Calculate, game, shell, heavy);
      }
    }
  }
  return 0;
}();

}  // namespace
}  // namespace armorchance
