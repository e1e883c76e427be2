// Any texts, indices and switch states make a calculation that completes: the
// result lies from 0 to 100 whenever an evaluator ran, every row chance from 0
// to 1, and the text shown is the result's own. Two calculations run on one
// state, as one window would be used.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/calculate.h"
#include "services/format_chance_text.h"

namespace {

armorchance::Target ConsumeInputs(FuzzedDataProvider& fdp) {
  armorchance::Target in;
  for (std::size_t i = 0; i < in.armorText.size(); ++i) {
    in.armorText[i] = fdp.ConsumeRandomLengthString(24);
    // Mostly the indices the window offers, sometimes any int.
    in.kindIndex[i] =
        fdp.ConsumeBool() ? fdp.ConsumeIntegralInRange(-1, 3) : fdp.ConsumeIntegral<int>();
  }
  in.penetrationText = fdp.ConsumeRandomLengthString(24);
  in.gameIndex = fdp.ConsumeBool() ? fdp.ConsumeIntegralInRange(-1, 2) : fdp.ConsumeIntegral<int>();
  in.shellTypeIndex =
      fdp.ConsumeBool() ? fdp.ConsumeIntegralInRange(-1, 7) : fdp.ConsumeIntegral<int>();
  return in;
}

void CheckOne(armorchance::CalcState& state, const armorchance::Target& in) {
  const double before = state.ChancePercent;
  const std::string text = armorchance::Calculate(state, in);
  const bool evaluated = in.gameIndex == 0 || in.gameIndex == 1;
  if (!evaluated && state.ChancePercent != before) std::abort();
  if (evaluated && !(state.ChancePercent >= 0 && state.ChancePercent <= 100)) std::abort();
  for (const auto& chance : state.rowChance) {
    if (chance && !(*chance >= 0 && *chance <= 1)) std::abort();
  }
  if (text != armorchance::FormatChanceText(state.ChancePercent)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider fdp(data, size);
  armorchance::CalcState state;
  for (int round = 0; round < 2; ++round) {
    const bool deflection = fdp.ConsumeBool();
    armorchance::Target in = ConsumeInputs(fdp);
    in.deflection = deflection;
    CheckOne(state, in);
  }
  return 0;
}
