// How fast a batch runs: 100,000 varied lines through the batch loop, as
// --batch reads them, with Calculate alone over the same inputs for scale.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/calculate.h"
#include "cli/run_cli.h"
#include "varied_lines.h"

namespace {

constexpr std::size_t kLines = 100000;

const std::vector<armorchance::testing_support::VariedLine>& Lines() {
  static const auto lines = armorchance::testing_support::VariedLines(kLines, 20240611);
  return lines;
}

const std::string& Input() {
  static const std::string input = [] {
    std::string text;
    for (const auto& line : Lines()) text += line.json + "\n";
    return text;
  }();
  return input;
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

void RunBatch(benchmark::State& state, armorchance::cli::OutputFormat format) {
  const std::string& input = Input();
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
  RunBatch(state, armorchance::cli::OutputFormat::Json);
}
void BM_BatchText(benchmark::State& state) {
  RunBatch(state, armorchance::cli::OutputFormat::Text);
}

// The core's share: Calculate on the inputs the lines stand for.
void BM_CalculateOnly(benchmark::State& state) {
  const auto& lines = Lines();
  for (auto _ : state) {
    armorchance::CalcState calc;
    for (const auto& line : lines) {
      calc.Deflection = line.deflection;
      benchmark::DoNotOptimize(armorchance::Calculate(calc, line.inputs));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLines));
}

BENCHMARK(BM_BatchJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
