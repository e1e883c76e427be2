#!/usr/bin/env bash
# Every example of armorchance-cli's manual page runs as printed, in order
# (one saves the vehicle the next one reads), exits with status 0 and draws
# no note or message on standard error.
#   man_examples.sh ARMORCHANCE_CLI MANUAL_PAGE_INCLUDE.h2m
set -euo pipefail
export ARMORCHANCE_CLI
ARMORCHANCE_CLI=$(realpath "$1")
h2m=$2

# The command lines are the .B lines of the examples' section, in roff.
mapfile -t examples < <(sed -n '/^\[=EXAMPLES\]/,/^\[/{/^\.B .*armorchance\\-cli/{s/^\.B //;p}}' "$h2m" |
  sed 's/\\-/-/g; s/\\e/\\/g; s/\\&//g')
if [ ${#examples[@]} -lt 5 ]; then
  echo "found ${#examples[@]} examples in $h2m" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data
cd "$work"
status=0
for example in "${examples[@]}"; do
  code=0
  bash -c "armorchance-cli() { \"\$ARMORCHANCE_CLI\" \"\$@\"; }; $example" >"$work/out" 2>"$work/err" ||
    code=$?
  if [ "$code" -ne 0 ] || [ -s "$work/err" ]; then
    echo "example \"$example\": exit status $code, standard error:" >&2
    cat "$work/err" >&2
    status=1
  fi
done
exit $status
