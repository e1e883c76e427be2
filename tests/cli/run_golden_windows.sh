#!/usr/bin/env bash
# Runs every golden case of the command line through the Windows program
# under Wine, in one start of Wine, and compares what it printed with the
# same golden files as run_golden.sh, byte for byte.
#
#   run_golden_windows.sh RUN_PLAN CLI_EXE CASES_DIR GOLDEN_DIR
#
# Each case runs as run_golden.sh runs it, with APPDATA in place of
# XDG_DATA_HOME. The folder's own path is taken out of what is printed as
# there, and the default library's Windows path, data\armorchance\vehicles.json,
# is written as the golden files name it. Where a case cannot print the same
# bytes on Windows, GOLDEN_DIR/windows/NAME.STREAM holds what it prints there.
set -euo pipefail

plan_runner=$1
cli=$2
cases=$3
golden=$4
wine=$(cd "$(dirname "$0")/../../cmake" && pwd)/wine-run.sh

# A path of this machine as Wine names it from Windows.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
plan=$work/plan
: > "$plan"
cases_dir=$(cd "$cases" && pwd)
names=()
# Four cases at a time, each case's invocations in order.
lane=0
for args_file in "$cases_dir"/*.args; do
  name=$(basename "$args_file" .args)
  names+=("$name")
  dir=$work/$name
  mkdir -p "$dir/run"
  : > "$dir/stdout"
  : > "$dir/stderr"
  : > "$dir/status"
  ln -s "$cases_dir/vehicles" "$dir/run/vehicles"
  [ -d "$cases_dir/$name.data" ] && cp -R "$cases_dir/$name.data" "$dir/run/data"
  stdin=NUL
  [ -f "$cases_dir/$name.stdin" ] && stdin=$(windows_path "$cases_dir/$name.stdin")
  while IFS= read -r line || [ -n "$line" ]; do
    case $line in
      armorchance-cli) rest= ;;
      "armorchance-cli "*) rest=${line#armorchance-cli } ;;
      *) continue ;;
    esac
    # The case files are part of the sources, as trusted as this script.
    eval "args=($rest)"
    printf '%s\0' $((lane % 4)) "$(windows_path "$dir/run")" "$(windows_path "$dir/run/data")" "$stdin" \
      "$(windows_path "$dir/stdout")" "$(windows_path "$dir/stderr")" \
      "$(windows_path "$dir/status")" $((${#args[@]} + 1)) "$(windows_path "$cli")" \
      "${args[@]}" >> "$plan"
  done < "$args_file"
  lane=$((lane + 1))
done

"$wine" "$plan_runner" "$(windows_path "$plan")"

failed=0
for name in "${names[@]}"; do
  dir=$work/$name
  prefix=$(windows_path "$dir/run")'\'
  for stream in stdout stderr; do
    # The folder's path, and the library's Windows separators, as the golden files have them.
    PREFIX=$prefix perl -pi -e 's/\Q$ENV{PREFIX}\E//g; s/data\\armorchance\\vehicles\.json/data\/armorchance\/vehicles.json/g' \
      "$dir/$stream"
  done
  for stream in stdout stderr status; do
    expected=$golden/$name.$stream
    [ -f "$golden/windows/$name.$stream" ] && expected=$golden/windows/$name.$stream
    if ! diff -u --label "expected $name.$stream" --label "actual $name.$stream" \
        "$expected" "$dir/$stream"; then
      failed=1
    fi
  done
done
[ "$failed" = 0 ] && echo "${#names[@]} golden cases printed the same under Wine"
exit "$failed"
