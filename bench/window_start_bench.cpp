// How long the window takes from the spawn of its process to its first
// paint, under the offscreen platform, against an empty window of the same
// size started the same way in the same run.
//
// Each child writes the CLOCK_MONOTONIC time of its first paint to a pipe;
// the time counted runs from just before the spawn to that instant, so the
// child's teardown after it is not counted. The driver still waits for each
// child to exit before the next spawn, so no two children overlap. The
// children take turns at going first, so that load from elsewhere falls on
// all of them alike.
//
// A third child, the empty window with one caption in a plain label, shows
// what drawing any text at all costs: the font configuration is read and
// the font database filled on the first use of a font, which the empty
// window never makes.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Built beside this program; their paths are compiled in.
enum Child { kWindow, kBare, kCaption, kChildCount };
constexpr std::array<const char*, kChildCount> kChildPaths = {
    ARMORCHANCE_WINDOW_CHILD, ARMORCHANCE_BARE_CHILD, ARMORCHANCE_CAPTION_CHILD};
constexpr const char* kNoPaint =
    "a start-up child reported no first paint; run it by hand with QT_QPA_PLATFORM=offscreen";

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// One start: milliseconds from the spawn of the program to its first paint,
// and the processor time, user and system, that the whole run took. On a
// machine shared with other work the processor time varies far less.
struct Start {
  double wallMs = 0;
  double cpuMs = 0;
};

double Ms(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// Nothing when the program could not be started or reported no paint.
std::optional<Start> SpawnToFirstPaint(const char* program) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  // Qt's notes on the environment would repeat for every start.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* const argv[] = {const_cast<char*>(program), nullptr};

  const long long spawned = MonotonicNanoseconds();
  pid_t child = 0;
  const int error = posix_spawn(&child, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (error != 0) {
    close(out[0]);
    return std::nullopt;
  }

  std::string reported;
  char buffer[64];
  for (;;) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      reported.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || reported.empty()) return std::nullopt;
  const long long painted = std::strtoll(reported.c_str(), nullptr, 10);
  if (painted <= spawned) return std::nullopt;
  return Start{static_cast<double>(painted - spawned) / 1e6,
               Ms(usage.ru_utime) + Ms(usage.ru_stime)};
}

double Mean(const std::vector<double>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_WindowStart(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // One start of each beforehand, so that none pays alone for loading the
  // libraries and fonts into the page cache.
  for (const char* path : kChildPaths) {
    if (!SpawnToFirstPaint(path)) {
      state.SkipWithError(kNoPaint);
      return;
    }
  }
  std::array<std::vector<double>, kChildCount> ms;
  std::array<std::vector<double>, kChildCount> cpu;
  std::size_t turn = 0;
  for (auto _ : state) {
    for (std::size_t k = 0; k < kChildCount; ++k) {
      const std::size_t child = (turn + k) % kChildCount;
      const std::optional<Start> started = SpawnToFirstPaint(kChildPaths[child]);
      if (!started) {
        state.SkipWithError(kNoPaint);
        return;
      }
      ms[child].push_back(started->wallMs);
      cpu[child].push_back(started->cpuMs);
    }
    ++turn;
    state.SetIterationTime(ms[kWindow].back() / 1e3);
  }
  state.counters["window_ms"] = Mean(ms[kWindow]);
  state.counters["bare_ms"] = Mean(ms[kBare]);
  state.counters["ratio"] = Mean(ms[kWindow]) / Mean(ms[kBare]);
  state.counters["caption_ms"] = Mean(ms[kCaption]);
  state.counters["caption_ratio"] = Mean(ms[kCaption]) / Mean(ms[kBare]);
  // Medians as well: a start now and then lands behind other work.
  // The window against the one-caption yardstick, by the clock and by the
  // processor time.
  state.counters["window_to_caption"] = Mean(ms[kWindow]) / Mean(ms[kCaption]);
  state.counters["window_cpu_ms"] = Median(cpu[kWindow]);
  state.counters["caption_cpu_ms"] = Median(cpu[kCaption]);
  state.counters["window_to_caption_cpu"] = Median(cpu[kWindow]) / Median(cpu[kCaption]);
  state.counters["window_med_ms"] = Median(ms[kWindow]);
  state.counters["bare_med_ms"] = Median(ms[kBare]);
  state.counters["ratio_med"] = Median(ms[kWindow]) / Median(ms[kBare]);
}

BENCHMARK(BM_WindowStart)->Iterations(24)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
