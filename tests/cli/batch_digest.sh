#!/usr/bin/env bash
# The batch's output held to the same bytes as the program gave when the
# digests were taken: full, varied and hostile lines through --batch
# --format json, stdout, stderr and the exit status of each, against
# batch_digests.txt. With --write, writes that file from the program given.
# Usage: batch_digest.sh [--write] ARMORCHANCE_CLI WRITE_BATCH_LINES DIGESTS
set -euo pipefail
write=
if [ "${1:-}" = --write ]; then
  write=1
  shift
fi
cli=$1 lines=$2 digests=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for kind_count in full:20000 varied:20000 hostile:3000; do
  kind=${kind_count%:*} count=${kind_count#*:}
  "$lines" "$kind" "$count" > "$work/in"
  status=0
  "$cli" --batch --format json < "$work/in" > "$work/out" 2> "$work/err" || status=$?
  echo "$kind $count $(sha256sum < "$work/out" | cut -c1-64) $(sha256sum < "$work/err" | cut -c1-64) $status"
done > "$work/digests"
if [ -n "$write" ]; then
  cp "$work/digests" "$digests"
  exit 0
fi
if ! diff "$digests" "$work/digests"; then
  echo "the batch's output differs from the digests taken before (kind, count, stdout, stderr, status)" >&2
  exit 1
fi
echo "the batch's output: the same bytes on $(wc -l < "$digests") kinds of lines"
