#!/usr/bin/env bash
# The command line's vehicle library against hostile input and hostile
# places, one table of cases: each row runs armorchance-cli in a fresh
# folder with its own default library and checks the exit status, a word
# of the message and what became of the library.
# Usage: hostile_library.sh ARMORCHANCE_CLI
set -uo pipefail

cli=$1
case $cli in /*) ;; *) cli=$PWD/$cli ;; esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $case_name: $*" >&2
  failures=$((failures + 1))
}

# A fresh folder: $lib is its default library, absent until a case makes it.
fresh() {
  dir=$(mktemp -d "$work/case.XXXXXX")
  export XDG_DATA_HOME=$dir/data
  lib=$XDG_DATA_HOME/armorchance/vehicles.json
  mkdir -p "$(dirname "$lib")"
}

# run STATUS WORDS ARGS...: the command's status is STATUS and its message
# holds WORDS (empty for any).
run() {
  local want=$1 words=$2
  shift 2
  out=$("$cli" "$@" 2>&1 < /dev/null)
  local got=$?
  [ "$got" = "$want" ] || fail "exit $got, not $want: $out"
  [ -z "$words" ] || [[ $out == *"$words"* ]] || fail "no \"$words\" in: $out"
}

names() { grep -o '"name":"[^"]*"' "$lib" | sort | tr '\n' ' '; }

case_name="concurrent saves"
for round in 1 2 3 4 5; do
  fresh
  for i in $(seq 1 20); do "$cli" --save-vehicle "v$i" -a 10=5 2> "$dir/err$i" & done
  wait
  n=$(grep -c '"name"' "$lib")
  [ "$n" = 20 ] || fail "round $round kept $n of 20 vehicles"
done

case_name="concurrent loadout saves"
for round in 1 2 3; do
  fresh
  for i in $(seq 1 20); do "$cli" --save-loadout "l$i" --loadout "ap=$i" 2> "$dir/err$i" & done
  wait
  n=$(grep -c '"shells"' "$lib")
  [ "$n" = 20 ] || fail "round $round kept $n of 20 loadouts"
done

case_name="vehicles and loadouts saved at once"
for round in 1 2 3; do
  fresh
  for i in $(seq 1 10); do
    "$cli" --save-vehicle "v$i" -a 10=5 2> "$dir/errv$i" &
    "$cli" --save-loadout "l$i" --loadout "heat=$i" 2> "$dir/errl$i" &
  done
  wait
  loadouts=$(grep -c '"shells"' "$lib")
  vehicles=$(grep -c '"armor"' "$lib")
  [ "$loadouts" = 10 ] && [ "$vehicles" = 10 ] ||
    fail "round $round kept $vehicles of 10 vehicles and $loadouts of 10 loadouts"
done

# A library of COUNT vehicles "v000001"... laid out as a save writes one, the
# first name padded with PAD more characters.
make_library() {
  awk -v n="$1" -v pad="$2" 'BEGIN {
    rest = "\"armor\":{\"10\":\"5\",\"9\":\"5/5r\",\"8\":\"7\",\"7\":\"9\",\"6\":\"9\",\"5\":\"9\",\"3\":\"9\",\"2\":\"8\",\"cupola\":\"0\"}"
    printf "[\n"
    for (i = 1; i <= n; i++) {
      name = sprintf("v%06d", i)
      if (i == 1) for (k = 0; k < pad; k++) name = name "x"
      printf "  {\"name\":\"%s\",%s}%s\n", name, rest, i < n ? "," : ""
    }
    printf "]\n"
  }' > "$lib"
}

if [ -z "${ARMORCHANCE_SANITIZED:-}" ]; then
  # The sanitizers' slowdown meets the lock's wait, so only the plain build.
  case_name="30 saves at once into 20,000 vehicles"
  fresh
  make_library 20000 0
  for i in $(seq 1 30); do "$cli" --save-vehicle "new$i" -a 10=5 2> "$dir/err$i" & done
  wait
  n=$(grep -c '"name"' "$lib")
  [ "$n" = 20030 ] || fail "kept $n of 20030 vehicles: $(cat "$dir"/err* | head -3)"
fi

case_name="a save that would pass the 16 MB"
fresh
make_library 148470 0
size=$(stat -c %s "$lib")
# 100 bytes under the bound, by the first name's length.
make_library 148470 $((16777216 - 100 - size))
[ "$(stat -c %s "$lib")" = 16777116 ] || fail "the library holds $(stat -c %s "$lib") bytes"
before=$(md5sum < "$lib")
# The new vehicle's line adds 241 bytes.
run 1 "it would make the library 16777357 bytes, more than the 16 MB (16777216 bytes)" \
  --save-vehicle Tiger -a 10=5
[ "$(md5sum < "$lib")" = "$before" ] || fail "the library changed"
run 0 "" --vehicle v000002 -p 10

case_name="a default library with one entry that cannot be read"
fresh
bad='{"name": "Ferdinand", "armor": {"10": "20", "11": "5"}}'
printf '[\n{"name":"Panther","armor":{"10":"8"}},\n%s,\n{"name":"Hetzer","armor":{"10":"6"}}\n]\n' "$bad" > "$lib"
aside='warning: '$lib': vehicle 2 of the library ("Ferdinand") cannot be read (unknown row "11"'
run 0 "$aside" --vehicle panther
run 0 "$aside" --matchups --loadout ap=8
[[ $("$cli" --matchups --loadout ap=8 2> /dev/null) == *Hetzer* ]] || fail "--matchups left out Hetzer"
run 2 'no vehicle named "Ferdinand"; the vehicles are "Panther", "Hetzer"' --vehicle Ferdinand
run 2 "$aside" --vehicle Ferdinand
run 0 "$aside" --save-vehicle Tiger
run 0 "$aside" --save-loadout 75mm --loadout ap=8
grep -qF " $bad," "$lib" || fail "the entry that cannot be read was not kept as stored"
run 0 "" --vehicle Tiger
out=$("$cli" --vehicle Tiger --save-vehicle Tiger2 2>&1)
[ "$(grep -c Ferdinand <<< "$out")" = 1 ] || fail "the entry set aside was named other than once: $out"
# A file given by hand is judged whole.
run 2 "$lib:4:49: unknown row" --target "$lib" --vehicle Panther
run 2 "$lib:4:49: unknown row" --matchups --target "$lib"

case_name="loadouts: names, --replace, a library of --target"
fresh
run 0 "" --save-loadout $'\xc3\x84' --loadout ap=8             # Ä
run 2 "is there already" --save-loadout $'\xc3\xa4' --loadout ap=9  # ä
run 0 "" --save-loadout $'\xc3\xa4' --loadout ap=9 --replace
[ "$(grep -c '"shells"' "$lib")" = 1 ] || fail "replacing did not keep one loadout"
grep -q '"penetration":"9"' "$lib" || fail "the loadout was not replaced"
run 2 "nothing was saved" --save-loadout $'a\tb' --loadout ap=8
run 2 'bad\xffname' --save-loadout $'bad\xffname' --loadout ap=8
printf '[\n{"name":"Tiger","armor":{"10":"1"}}\n]\n' > "$dir/mine.json"
run 0 "" --save-loadout 75mm --loadout ap=8,heat=12 --target "$dir/mine.json"
grep -q '"name":"Tiger","armor":{"10":"1"}' "$dir/mine.json" || fail "the vehicle was not kept as written"
run 0 "" --matchups --target "$dir/mine.json" --loadout 75MM

case_name="invalid UTF-8 name"
fresh
"$cli" --save-vehicle Tiger > /dev/null
cp "$lib" "$dir/before"
run 2 'bad\xffname' --save-vehicle $'bad\xffname'
cmp -s "$lib" "$dir/before" || fail "the library changed"

case_name="names refused"
for name in ' ' $'a\tb' "$(printf 'x%.0s' $(seq 201))"; do
  run 2 "nothing was saved" --save-vehicle "$name"
done

case_name="one name in another letter case or form"
fresh
run 0 "" --save-vehicle $'\xc3\x84'      # Ä
run 2 "is there already" --save-vehicle $'\xc3\xa4'  # ä
run 2 "is there already" --save-vehicle $'A\xcc\x88' # A and a combining diaeresis
run 0 "" --save-vehicle $'\xce\xa3\xce\x91\xce\xa3'                # ΣΑΣ
run 2 "is there already" --save-vehicle $'\xcf\x83\xce\xb1\xcf\x82' # σας
run 0 "" --save-vehicle $'a\xcc\x88' --replace
[ "$(grep -c '"name"' "$lib")" = 2 ] || fail "replacing did not keep one vehicle: $(names)"
run 0 "" --vehicle $'\xc3\x84'

case_name="a library with a clash made by hand"
fresh
printf '[\n{"name":"Tiger","armor":{"10":"1"}},\n{"name":"TIGER","armor":{"10":"2"}}\n]\n' > "$lib"
run 0 "" --vehicle TIGER
run 2 "give one exactly" --vehicle tiger
run 0 "warning" --save-vehicle Panther
run 2 "rename them first" --save-vehicle tIgEr
printf '{"loadouts":[\n{"name":"Tiger","shells":[{"shell":"AP","penetration":"1"}]},\n{"name":"TIGER","shells":[{"shell":"AP","penetration":"2"}]}\n]}\n' > "$lib"
run 0 "" --matchups --loadout TIGER
run 2 "give one exactly" --matchups --loadout tiger
run 0 "warning" --save-loadout Panther --loadout ap=8
run 2 "rename them first" --save-loadout tIgEr --loadout ap=8

case_name="reads that are refused before a byte is read"
fresh
mkfifo "$dir/fifo"
run 2 "FIFO" --target "$dir/fifo"
run 2 "is a device" --target /dev/zero
run 2 "is a device" --target /dev/null
run 2 "is a directory" --target "$dir"
ln -s /dev/zero "$lib"
run 2 "is a device" --vehicle x
run 2 "is a device" --save-loadout x --loadout ap=8
run 2 "is a device" --matchups --loadout x

case_name="bounded reads"
fresh
head -c $((17 << 20)) /dev/zero | tr '\0' ' ' > "$dir/big.json"
run 2 "16 MB" --target "$dir/big.json"
run 0 "" --target <(echo '{"armor":{"10":"5"}}')
echo '{"armor":{"10":"5"}}' | "$cli" --target /dev/stdin > /dev/null 2>&1 || fail "/dev/stdin as a pipe is refused"

case_name="messages"
fresh
run 2 '"bad\u001b[31mname"' --target $'bad\e[31mname'
run 2 '"\u202enosj.exe\xff"' --target $'\xe2\x80\xaenosj.exe\xff'
printf '\xef\xbb\xbf{}' > "$dir/bom.json"
run 2 "byte-order mark" --target "$dir/bom.json"
printf '{"armor":{"10":\n 5,}}' > "$dir/bad.json"
run 2 "bad.json:2:4: not valid JSON" --target "$dir/bad.json"

long=$(head -c 100000 /dev/zero | tr '\0' 7)
out=$(echo "{\"penetration\":\"x$long\"}" | "$cli" --batch 2>&1 > /dev/null)
[[ $out == *"(100000 bytes)"* ]] || fail "a long entry is not cut: ${out:0:200}"
[ "${#out}" -lt 400 ] || fail "a long entry gives a note of ${#out} bytes"
run 2 "(201 bytes)" --save-vehicle "$(printf 'x%.0s' $(seq 201))"

case_name="relative XDG_DATA_HOME"
fresh
(cd "$dir" && XDG_DATA_HOME=rel HOME=$dir/home "$cli" --save-vehicle Tiger > /dev/null 2>&1)
[ -e "$dir/rel" ] && fail "a relative XDG_DATA_HOME was used"
[ -e "$dir/home/.local/share/armorchance/vehicles.json" ] || fail "HOME's library was not written"

case_name="symlinked library"
fresh
mkdir "$dir/real"
echo '[]' > "$dir/real/lib.json"
ln -s ../../real/lib.json "$lib"
run 0 "" --save-vehicle Tiger
[ -L "$lib" ] || fail "the link became a file"
grep -q Tiger "$dir/real/lib.json" || fail "the link's target was not written"
run 0 "" --save-loadout 75mm --loadout ap=8
[ -L "$lib" ] || fail "the link became a file when a loadout was saved"
grep -q 75mm "$dir/real/lib.json" || fail "the link's target did not get the loadout"

case_name="mode and umask"
fresh
echo '[]' > "$lib"
chmod 0640 "$lib"
run 0 "" --save-vehicle Tiger
[ "$(stat -c %a "$lib")" = 640 ] || fail "mode $(stat -c %a "$lib"), not 640"
run 0 "" --save-loadout 75mm --loadout ap=8
[ "$(stat -c %a "$lib")" = 640 ] || fail "mode $(stat -c %a "$lib") after a loadout, not 640"
fresh
(umask 077 && "$cli" --save-vehicle Tiger > /dev/null 2>&1)
[ "$(stat -c %a "$lib")" = 600 ] || fail "a new library under umask 077 is $(stat -c %a "$lib")"

case_name="read-only library"
fresh
echo '[]' > "$lib"
chmod 0444 "$lib"
run 1 "the old file is unchanged" --save-vehicle Tiger
[ "$(cat "$lib")" = "[]" ] || fail "the library changed"
run 1 "the old file is unchanged" --save-loadout 75mm --loadout ap=8
run 1 "the old file is unchanged" --save-loadout 75mm --loadout ap=8 --target "$lib"
[ "$(cat "$lib")" = "[]" ] || fail "the library changed"
[ "$(stat -c %a "$lib")" = 444 ] || fail "the mode changed"

# Root writes in any folder that its mode refuses, so a folder is refused it
# by the immutable flag or a read-only mount of its own.
case_name="a lock that cannot be made"
fresh
folder=$(dirname "$lib")
chmod 0555 "$folder"
if [ "$(id -u)" = 0 ] && ! chattr +i "$folder" 2> /dev/null; then
  echo "SKIP: $case_name: root cannot be refused here (no chattr +i)" >&2
else
  run 1 "cannot be made: permission to write in its folder is denied" --save-vehicle Tiger
  run 1 "the old file is unchanged" --save-loadout 75mm --loadout ap=8
  [ "$(id -u)" = 0 ] && chattr -i "$folder"
fi
chmod 0755 "$folder"
[ -e "$lib" ] && fail "a library was made"
fresh
folder=$(dirname "$lib")
if [ "$(id -u)" = 0 ] && unshare -m mount --bind "$folder" "$folder" 2> /dev/null; then
  out=$(unshare -m bash -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" &&
    exec "$2" --save-vehicle Tiger' _ "$folder" "$cli" 2>&1)
  [[ $out == *"cannot be made: its folder is read-only (Read-only file system)"* ]] ||
    fail "a read-only mount says: $out"
fi

case_name="batch to a full disk"
out=$(timeout 20 bash -c "yes '{}' | '$cli' --batch > /dev/full" 2>&1)
status=$?
[ "$status" = 1 ] || fail "exit $status, not 1"
[ "$(printf '%s\n' "$out" | wc -l)" = 1 ] || fail "not one message: $out"

if [ "$failures" -gt 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "all hostile cases passed"
