#!/usr/bin/env bash
# What -fcf-protection and -fstack-clash-protection leave on the programs:
# the flags as the build recorded them, and the control-flow mark (IBT and
# SHSTK) on every object of the libraries the programs are made of, and on a
# program too where the C library's start-up objects carry it (the linker
# keeps a mark only when every object has it; Debian 12's have none).
#   hardening_marks.sh FLAGS_FILE PROGRAM... -- STATIC_LIBRARY...
set -euo pipefail
flags_file=$1
shift
programs=()
while [ "$1" != -- ]; do
  programs+=("$1")
  shift
done
shift
status=0
fail() {
  echo "hardening_marks: $*" >&2
  status=1
}

for flag in -fcf-protection -fstack-clash-protection; do
  grep -qwe "$flag" "$flags_file" || fail "$flags_file records no $flag"
done

marked() { readelf -n "$1" 2>/dev/null | grep -c 'x86 feature: IBT, SHSTK' || true; }

for library in "$@"; do
  members=$(ar t "$library" | grep -c '\.o$')
  [ "$(marked "$library")" = "$members" ] ||
    fail "$library: $(marked "$library") of its $members objects carry the control-flow mark"
done

start=$(g++ -print-file-name=crt1.o)
for program in "${programs[@]}"; do
  if [ "$(marked "$start")" != 0 ] && [ "$(marked "$program")" = 0 ]; then
    fail "$program carries no control-flow mark, though $start does"
  fi
done
exit $status
