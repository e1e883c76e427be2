// The core's library editor: one save into a library of 10,000 vehicles
// (2.5 MB) and into one of 16 MB (about 69,000 vehicles), as the command
// line makes it under its lock. The bound: 50 ms and 1 s of processor time.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "services/start_values.h"
#include "vehicles/library_editor.h"
#include "vehicles/vehicle_writer.h"

namespace armorchance::vehicles {
namespace {

// Vehicles as the command line saves them, each a little different, up to
// `count` or to `bytes`.
std::string Library(std::size_t count, std::size_t bytes) {
  std::vector<std::string> vehicles;
  std::size_t size = 0;
  for (std::size_t i = 0; i < count && size < bytes; ++i) {
    Target t = StartInputs();
    t.armorText[0] = std::to_string(1 + i % 20);
    t.kindIndex[1] = static_cast<int>(i % 3);
    vehicles.push_back(VehicleJson("Vehicle " + std::to_string(100000 + i), t));
    size += vehicles.back().size() + 4;
  }
  return LibraryText(vehicles);
}

void BM_Save(benchmark::State& bm, std::size_t count, std::size_t bytes) {
  const std::string text = Library(count, bytes);
  const SaveVehicle save{"Tiger", StartInputs(), false};
  for (auto _ : bm) benchmark::DoNotOptimize(EditLibrary(text, save));
  bm.SetBytesProcessed(bm.iterations() * static_cast<std::int64_t>(text.size()));
  bm.counters["library_bytes"] = static_cast<double>(text.size());
}
BENCHMARK_CAPTURE(BM_Save, vehicles_10000, 10000, kMaxLibraryBytes)
    ->Name("save/10000_vehicles")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, bytes_16mb, kMaxLibraryBytes, kMaxLibraryBytes - 4096)
    ->Name("save/16MB")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace armorchance::vehicles
