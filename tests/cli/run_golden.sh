#!/usr/bin/env bash
# Runs one golden case of the command line and compares what it printed with
# the case's golden files.
#
#   run_golden.sh CLI CASES_DIR GOLDEN_DIR NAME
#
# CASES_DIR/NAME.args holds one invocation a line, written as at a shell
# prompt: "armorchance-cli -s apbc -d", quoted as for the shell.
# Other lines (blank ones, "#" comments) are skipped. Each invocation reads
# CASES_DIR/NAME.stdin when there is one, else nothing. The golden files are
# GOLDEN_DIR/NAME.stdout and NAME.stderr (everything printed, invocation after
# invocation) and NAME.status (one exit status a line).
#
# The invocations run in a fresh folder holding "vehicles" (CASES_DIR/vehicles)
# with XDG_DATA_HOME set to its "data", which starts as a copy of
# CASES_DIR/NAME.data when there is one: the default library of a case is its
# own. XDG_DATA_HOME is absolute, as the XDG base directory rules ask, and
# the folder's own path is taken out of what is printed, so that messages
# name the library as data/armorchance/vehicles.json.
#
# With ARMORCHANCE_UPDATE_GOLDEN=1 the golden files are rewritten instead.
set -euo pipefail

cli=$1
cases=$2
golden=$3
name=$4

args_file="$cases/$name.args"
stdin_file="$cases/$name.stdin"
[ -f "$stdin_file" ] || stdin_file=/dev/null

case $cli in /*) ;; *) cli=$PWD/$cli ;; esac
case $stdin_file in /*) ;; *) stdin_file=$PWD/$stdin_file ;; esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$work/stdout"
: > "$work/stderr"
: > "$work/status"
mkdir "$work/run"
ln -s "$(cd "$cases" && pwd)/vehicles" "$work/run/vehicles"
if [ -d "$cases/$name.data" ]; then
  cp -R "$cases/$name.data" "$work/run/data"
fi
export XDG_DATA_HOME=$work/run/data

while IFS= read -r line || [ -n "$line" ]; do
  case $line in
    armorchance-cli) rest= ;;
    "armorchance-cli "*) rest=${line#armorchance-cli } ;;
    *) continue ;;
  esac
  # The case files are part of the sources, as trusted as this script: the
  # shell splits and unquotes their words.
  eval "args=($rest)"
  status=0
  (cd "$work/run" && "$cli" "${args[@]}") < "$stdin_file" >> "$work/stdout" 2>> "$work/stderr" ||
    status=$?
  echo "$status" >> "$work/status"
done < "$args_file"
sed -i "s|$work/run/||g" "$work/stdout" "$work/stderr"

if [ "${ARMORCHANCE_UPDATE_GOLDEN:-}" = 1 ]; then
  for stream in stdout stderr status; do cp "$work/$stream" "$golden/$name.$stream"; done
  echo "rewrote $golden/$name.{stdout,stderr,status}"
  exit 0
fi

failed=0
for stream in stdout stderr status; do
  if ! diff -u --label "expected $name.$stream" --label "actual $name.$stream" \
      "$golden/$name.$stream" "$work/$stream"; then
    failed=1
  fi
done
exit "$failed"
