// The page's stored library of 10,000 vehicles (2.5 MB) read as the page
// reads it and as the command line reads it, and the cursor alone passing
// over it.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "services/start_values.h"
#include "text/unicode.h"
#include "vehicles/json_cursor.h"
#include "vehicles/library_entries.h"
#include "vehicles/vehicle_reader.h"
#include "vehicles/vehicle_writer.h"

namespace armorchance::vehicles {
namespace {

// Vehicles as the page's benchmark saves them, each a little different.
std::string Library(int n) {
  std::vector<std::string> vehicles;
  for (int i = 0; i < n; ++i) {
    Target t = StartInputs();
    t.armorText[0] = std::to_string(1 + i % 20);
    t.kindIndex[1] = i % 3;
    std::string name = std::to_string(100000 + i + 1);
    name[0] = ' ';
    vehicles.push_back(VehicleJson("Vehicle" + name, t));
  }
  return LibraryText(vehicles);
}

void BM_Skip(benchmark::State& bm) {
  const std::string text = Library(10000);
  for (auto _ : bm) {
    JsonCursor cursor(text);
    benchmark::DoNotOptimize(cursor.SkipTo(0));
  }
  bm.SetBytesProcessed(bm.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Skip)->Name("cursor_skip")->Unit(benchmark::kMillisecond);

void BM_ReadFile(benchmark::State& bm) {
  const std::string text = Library(10000);
  for (auto _ : bm) benchmark::DoNotOptimize(ReadVehicleText(text));
  bm.SetBytesProcessed(bm.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadFile)->Name("read_file")->Unit(benchmark::kMillisecond);

void BM_ReadLibraryEntries(benchmark::State& bm) {
  const std::string text = Library(10000);
  for (auto _ : bm) benchmark::DoNotOptimize(ReadLibraryEntries(text));
  bm.SetBytesProcessed(bm.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadLibraryEntries)->Name("library_entries")->Unit(benchmark::kMillisecond);

// The caseless key of each name, which the page holds beside the entry.
void BM_NameKeys(benchmark::State& bm) {
  const std::string text = Library(10000);
  const auto entries = std::get<std::vector<LibraryEntry>>(ReadLibraryEntries(text));
  for (auto _ : bm) {
    for (const LibraryEntry& e : entries) benchmark::DoNotOptimize(CaselessKey(*e.name));
  }
}
BENCHMARK(BM_NameKeys)->Name("name_keys")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace armorchance::vehicles
