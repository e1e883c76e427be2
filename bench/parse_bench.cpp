// The armor-entry parser on what players type and on long pasted texts.

#include <benchmark/benchmark.h>

#include <string>

#include "armor/parse_armor_entry.h"

namespace armorchance {
namespace {

void BM_ParseArmorEntry(benchmark::State& bm, std::string text) {
  for (auto _ : bm) {
    double first = 0, second = 0, marker = 0;
    ParseArmorEntry(text, first, second, marker);
    benchmark::DoNotOptimize(first);
    benchmark::DoNotOptimize(second);
    benchmark::DoNotOptimize(marker);
  }
  bm.SetBytesProcessed(bm.iterations() * static_cast<std::int64_t>(text.size()));
}

std::string Repeat(const std::string& piece, std::size_t size) {
  std::string s;
  while (s.size() < size) s += piece;
  return s;
}

BENCHMARK_CAPTURE(BM_ParseArmorEntry, typical_plain, std::string("9"));
BENCHMARK_CAPTURE(BM_ParseArmorEntry, typical_rounded, std::string("5/5r"));
BENCHMARK_CAPTURE(BM_ParseArmorEntry, typical_bolted_on, std::string("12+3"));
// The marker scan reads the whole text; the runs stop after two.
BENCHMARK_CAPTURE(BM_ParseArmorEntry, long_4k_runs, Repeat("5/7+", 4096));
BENCHMARK_CAPTURE(BM_ParseArmorEntry, long_4k_separators, Repeat("x", 4096) + "12");
BENCHMARK_CAPTURE(BM_ParseArmorEntry, long_1m_digits, std::string(1 << 20, '9'));

}  // namespace
}  // namespace armorchance
