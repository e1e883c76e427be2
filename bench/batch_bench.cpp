// How fast a batch runs: 100,000 lines through the batch loop, as --batch
// reads them, with Calculate alone over the same inputs for scale. Varied
// lines use every key in every form; full lines give every key by name, as a
// player's script writes them. The process itself is timed by bench/run.sh.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "services/calculate.h"
#include "varied_lines.h"

namespace {

constexpr std::size_t kLines = 100000;

using Lines = std::vector<armorchance::testing_support::VariedLine>;

const Lines& VariedLines() {
  static const Lines lines = armorchance::testing_support::VariedLines(kLines, 20240611);
  return lines;
}

const Lines& FullLines() {
  static const Lines lines = armorchance::testing_support::FullLines(kLines, 20240611);
  return lines;
}

std::string Input(const Lines& lines) {
  std::string text;
  for (const auto& line : lines) text += line.json + "\n";
  return text;
}

// An output that keeps nothing, as /dev/null would, but counts what it gets.
class CountingBuf : public std::streambuf {
 public:
  std::size_t count = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    count += static_cast<std::size_t>(n);
    return n;
  }
  int_type overflow(int_type c) override {
    ++count;
    return traits_type::not_eof(c);
  }
};

void RunBatch(benchmark::State& state, const Lines& lines, armorchance::cli::OutputFormat format) {
  const std::string input = Input(lines);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::istringstream in(input);
    CountingBuf buf;
    std::ostream out(&buf);
    std::ostringstream err;
    benchmark::DoNotOptimize(armorchance::cli::RunBatch(in, out, err, format));
    bytes += buf.count;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLines));
  state.counters["output_bytes_per_line"] =
      static_cast<double>(bytes) / static_cast<double>(state.iterations() * kLines);
}

void BM_BatchJson(benchmark::State& state) {
  RunBatch(state, VariedLines(), armorchance::cli::OutputFormat::Json);
}
void BM_BatchText(benchmark::State& state) {
  RunBatch(state, VariedLines(), armorchance::cli::OutputFormat::Text);
}
void BM_BatchJsonFull(benchmark::State& state) {
  RunBatch(state, FullLines(), armorchance::cli::OutputFormat::Json);
}

// The core's share: Calculate on the inputs the lines stand for.
void CalculateOnly(benchmark::State& state, const Lines& lines) {
  for (auto _ : state) {
    armorchance::CalcState calc;
    for (const auto& line : lines) {
      benchmark::DoNotOptimize(armorchance::Calculate(calc, line.target));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLines));
}

void BM_CalculateOnly(benchmark::State& state) { CalculateOnly(state, VariedLines()); }
void BM_CalculateOnlyFull(benchmark::State& state) { CalculateOnly(state, FullLines()); }

BENCHMARK(BM_BatchJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchJsonFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateOnlyFull)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
