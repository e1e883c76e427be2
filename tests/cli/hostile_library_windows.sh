#!/usr/bin/env bash
# The hostile library cases that hold on Windows, run through the Windows
# program under Wine: saves at once, a read-only library and device names.
# Every case is set up first and all of them then run side by side in one
# start of Wine, each in a folder of its own with its own APPDATA, its runs
# in order; the checks follow.
# Usage: hostile_library_windows.sh RUN_PLAN CLI_EXE
set -uo pipefail

plan_runner=$1
cli=$2
wine=$(cd "$(dirname "$0")/../../cmake" && pwd)/wine-run.sh
work=$(mktemp -d)
mounted=
trap '[ -z "$mounted" ] || umount "$mounted"; rm -rf "$work"' EXIT
plan=$work/plan
: > "$plan"
failures=0

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

fail() {
  echo "FAIL: $case_name: $*" >&2
  failures=$((failures + 1))
}

# A case's folder: $dir, with $lib its default library, absent until made.
fresh() {
  case_name=$1
  dir=$work/$2
  lib=$dir/data/armorchance/vehicles.json
  mkdir -p "$(dirname "$lib")"
  runs=0
}

# add LANE ARGS...: one run of the program in the case's folder, after the
# runs added before in the same LANE; its output goes to $dir/out.N and its
# status to $dir/status.N, N counting from 1.
add() {
  local lane=$1
  shift
  runs=$((runs + 1))
  printf '%s\0' "$lane" "$(windows_path "$dir")" "$(windows_path "$dir/data")" NUL \
    "$(windows_path "$dir/out.$runs")" "$(windows_path "$dir/out.$runs")" \
    "$(windows_path "$dir/status.$runs")" $(($# + 1)) "$(windows_path "$cli")" "$@" >> "$plan"
}

# check N STATUS WORDS: run N of the case ended with STATUS and its message
# holds WORDS.
check() {
  local n=$1 want=$2 words=$3 got out
  got=$(cat "$dir/status.$n" 2> /dev/null)
  out=$(cat "$dir/out.$n" 2> /dev/null)
  [ "$got" = "$want" ] || fail "run $n: exit $got, not $want: $out"
  [ -z "$words" ] || [[ $out == *"$words"* ]] || fail "run $n: no \"$words\" in: $out"
}

# Set-up, in the order of the checks below.
fresh "concurrent saves" saves
for i in $(seq 1 20); do add "saves$i" --save-vehicle "v$i" -a 10=5; done
fresh "vehicles and loadouts saved at once" mixed
for i in $(seq 1 10); do
  add "mixed-v$i" --save-vehicle "v$i" -a 10=5
  add "mixed-l$i" --save-loadout "l$i" --loadout "heat=$i"
done

fresh "read-only library" readonly
echo '[]' > "$lib"
chmod 0444 "$lib"
add readonly --save-vehicle Tiger
add readonly --save-loadout 75mm --loadout ap=8
add readonly --save-loadout 75mm --loadout ap=8 --target 'data\armorchance\vehicles.json'

# A device's name in any case, with an extension, a stream, trailing blanks
# or in a folder, and the device namespace: each refused before it is opened.
devices=(NUL con.json COM1 'lpt9.txt' 'Aux .json' 'nul:stream' 'vehicles\CONIN$' '\\.\NUL'
  '//./COM1' '\\?\GLOBALROOT\Device\Null')
fresh "device names" devices
mkdir "$dir/vehicles"
for device in "${devices[@]}"; do add devices --target "$device"; done
add devices --save-loadout 75mm --loadout ap=8 --target NUL
add devices --matchups --loadout x --target CON

fresh "names that only look like devices" lookalikes
for name in nul1.json console.json com10.json; do
  echo '{"armor":{"10":"5"}}' > "$dir/$name"
  add lookalikes --target "$name"
done

# A full disk: the library's folder a small file system of its own, filled
# up. Only root mounts one, and Wine's server, which renames files, sees only
# a mount made where it runs.
fresh "a full disk" full
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=128k tmpfs "$(dirname "$lib")" 2> /dev/null; then
  mounted=$(dirname "$lib")
  echo '[]' > "$lib"
  head -c 1M /dev/zero > "$mounted/filler" 2> /dev/null
  add full --save-vehicle Tiger
  add full --save-loadout 75mm --loadout ap=8
else
  echo "SKIP: $case_name: no file system of its own can be mounted here" >&2
fi

"$wine" "$plan_runner" "$(windows_path "$plan")"

fresh "concurrent saves" saves
n=$(grep -c '"name"' "$lib")
[ "$n" = 20 ] || fail "kept $n of 20 vehicles: $(cat "$dir"/out.* | head -3)"

fresh "vehicles and loadouts saved at once" mixed
loadouts=$(grep -c '"shells"' "$lib")
vehicles=$(grep -c '"armor"' "$lib")
[ "$loadouts" = 10 ] && [ "$vehicles" = 10 ] ||
  fail "kept $vehicles of 10 vehicles and $loadouts of 10 loadouts"

fresh "read-only library" readonly
for n in 1 2 3; do check "$n" 1 "the old file is unchanged"; done
[ "$(cat "$lib")" = "[]" ] || fail "the library changed"
[ "$(stat -c %a "$lib")" = 444 ] || fail "the mode changed"

fresh "device names" devices
for n in $(seq 1 $((${#devices[@]} + 2))); do check "$n" 2 "is a device"; done
[ -z "$(ls "$dir" | grep -v -e '^out\.' -e '^status\.' -e '^data$' -e '^vehicles$')" ] ||
  fail "files were made: $(ls "$dir")"

fresh "names that only look like devices" lookalikes
for n in 1 2 3; do check "$n" 0 "%"; done

if [ -n "$mounted" ]; then
  fresh "a full disk" full
  for n in 1 2; do check "$n" 1 "No space left on device); the old file is unchanged"; done
  [ "$(cat "$lib")" = "[]" ] || fail "the library changed"
  [ -z "$(ls -A "$mounted" | grep -v -e '^vehicles.json$' -e '^vehicles.json.lock$' -e '^filler$')" ] ||
    fail "a new file was left: $(ls -A "$mounted")"
fi

case_name="batch to a full disk"
out=$(timeout 60 bash -c "yes '{}' | '$wine' '$cli' --batch > /dev/full" 2>&1)
status=$?
[ "$status" = 1 ] || fail "exit $status, not 1: $out"
[ "$(printf '%s\n' "$out" | wc -l)" = 1 ] || fail "not one message: $out"

if [ "$failures" -gt 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "all hostile cases that hold on Windows passed"
