#!/usr/bin/env bash
# Builds the benchmarks in Release, in both Extended configurations, and runs
# them all: Calculate, the software Extended's Calculate against the
# hardware one's, the parser, the command line's batch and the window's
# start. Extra arguments go to every benchmark program (for example
# --benchmark_filter=heavy).
set -euo pipefail
cd "$(dirname "$0")/.."
ARMORCHANCE_SETUP=bench source scripts/setup.sh

armorchance_build build-bench -DCMAKE_BUILD_TYPE=Release -DARMORCHANCE_BUILD_BENCH=ON \
  -DARMORCHANCE_BUILD_TESTS=OFF -DARMORCHANCE_SOFT_EXTENDED=OFF -DARMORCHANCE_BUILD_GUI=ON -DARMORCHANCE_BUILD_CLI=ON
armorchance_build build-bench-soft -DCMAKE_BUILD_TYPE=Release -DARMORCHANCE_BUILD_BENCH=ON \
  -DARMORCHANCE_BUILD_TESTS=OFF -DARMORCHANCE_SOFT_EXTENDED=ON -DARMORCHANCE_BUILD_GUI=OFF

run() {
  echo "== $*"
  "$@"
}

run build-bench/bench/bench_calculate "$@"
run build-bench-soft/bench/bench_calculate "$@"

# The software Extended against the hardware one: the heavy-table Calculate
# of each build by processor time, the two taking turns three times so that
# a burst of other work on the machine spoils neither alone.
figures=$(mktemp -d)
trap 'rm -rf "$figures"' EXIT
for turn in 1 2 3; do
  for build in build-bench build-bench-soft; do
    "$build/bench/bench_calculate" --benchmark_filter=heavy --benchmark_min_time=0.2 \
      --benchmark_out="$figures/$build.$turn.csv" --benchmark_out_format=csv "$@" > /dev/null
  done
done
echo "== software/hardware heavy-table Calculate: $(bench/calculate_ratio.awk "$figures"/*.csv)" \
  "(target at most 1.5)"
run build-bench/bench/bench_parse "$@"
run build-bench/bench/bench_batch "$@"
# The page's own benchmarks, its call among them, when the page is built
# (web/build.sh): opening and typing at 1, 4 and 6 times CPU throttling, each
# beside a blank page and a bare input box opened the same way.
if [ -f build-web/armorchance.html ] && [ -d web/node_modules ]; then
  run node web/bench/bench.mjs
else
  echo "== the page's call: not measured (build the page first: web/build.sh)"
fi
if [ -x build-bench/bench/bench_window_start ]; then
  QT_QPA_PLATFORM=offscreen run build-bench/bench/bench_window_start "$@"
else
  echo "== the window's start: not measured (no Qt 6 Widgets)"
fi

# The command line as a process, as a script would run it: 100,000 full and
# varied lines through --batch --format json, stderr to /dev/null, by
# processor time (the clock swings with the load far more), taking turns
# with the floor (bench/batch_floor: the same lines parsed, calculated and a
# fixed line written), the fastest of 5 turns of each counting.
lines=$figures
for kind in full varied; do
  build-bench/bench/write_batch_lines "$kind" 100000 > "$lines/$kind.jsonl"
  cli=
  floor=
  for _ in 1 2 3 4 5; do
    f=$(build-bench/bench/spawn_cpu_time 1 --stdin "$lines/$kind.jsonl" build-bench/bench/batch_floor)
    c=$(build-bench/bench/spawn_cpu_time 1 --stdin "$lines/$kind.jsonl" \
      build-bench/src/cli/armorchance-cli --batch --format json 2> /dev/null)
    if [ -z "$floor" ] || [ "$f" -lt "$floor" ]; then floor=$f; fi
    if [ -z "$cli" ] || [ "$c" -lt "$cli" ]; then cli=$c; fi
  done
  echo "== armorchance-cli --batch --format json, $kind lines, processor time:" \
    "$(awk -v c="$cli" -v f="$floor" 'BEGIN { printf "%.2f", f / c }') of its ceiling" \
    "($(( 100000 * 1000000 / cli )) lines/s against the floor's $(( 100000 * 1000000 / floor )))" \
    "(target at least 0.8)"
done

# The command line's start against a C++ hello world linked the same way
# and against /bin/true, by processor time: each spawned 200 times, taking
# turns five times, the fastest turn of each counting.
cli=
hello=
none=
for _ in 1 2 3 4 5; do
  t=$(build-bench/bench/spawn_cpu_time 200 /bin/true)
  h=$(build-bench/bench/spawn_cpu_time 200 build-bench/bench/hello_world)
  c=$(build-bench/bench/spawn_cpu_time 200 build-bench/src/cli/armorchance-cli --version)
  if [ -z "$none" ] || [ "$t" -lt "$none" ]; then none=$t; fi
  if [ -z "$hello" ] || [ "$h" -lt "$hello" ]; then hello=$h; fi
  if [ -z "$cli" ] || [ "$c" -lt "$cli" ]; then cli=$c; fi
done
echo "== armorchance-cli --version against a C++ hello world, processor time:" \
  "$(awk -v c="$cli" -v h="$hello" 'BEGIN { printf "%.2f", c / h }') ($cli µs against $hello µs)" \
  "(target at most 1.1); against /bin/true" \
  "$(awk -v c="$cli" -v t="$none" 'BEGIN { printf "%.2f", c / t }') ($none µs)"

# The same two figures in instructions, which the load does not move: the
# batch's instructions a line over 20,000 lines, and the start's against
# /bin/true's (user space, as valgrind counts them).
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 > /dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
if command -v valgrind > /dev/null; then
  for kind in full varied; do
    head -n 20000 "$lines/$kind.jsonl" > "$lines/$kind.20k.jsonl"
    count=$(instructions build-bench/src/cli/armorchance-cli --batch --format json \
      < "$lines/$kind.20k.jsonl")
    echo "== armorchance-cli --batch --format json, $kind lines: $(( count / 20000 ))" \
      "instructions a line"
  done
  for kind in full varied; do
    count=$(instructions build-bench/bench/batch_floor < "$lines/$kind.20k.jsonl")
    echo "== the batch's floor, $kind lines: $(( count / 20000 )) instructions a line"
  done
  cli=$(instructions build-bench/src/cli/armorchance-cli --version)
  hello=$(instructions build-bench/bench/hello_world)
  none=$(instructions /bin/true)
  echo "== armorchance-cli --version against a C++ hello world, instructions:" \
    "$(awk -v c="$cli" -v h="$hello" 'BEGIN { printf "%.3f", c / h }') ($cli against $hello);" \
    "against /bin/true $(awk -v c="$cli" -v t="$none" 'BEGIN { printf "%.1f", c / t }') ($none)"
else
  echo "== instruction counts: not measured (no valgrind)"
fi
