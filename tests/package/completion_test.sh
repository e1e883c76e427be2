#!/usr/bin/env bash
# What the bash completion offers, for the words bash hands it. Bash splits a
# word at "=", so "-k 10=s" reaches the completion as "-k" "10" "=" "s".
#   completion_test.sh COMPLETION_SCRIPT
set -euo pipefail
script=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
touch "$dir/vehicle.json" "$dir/notes.txt"

# The words after the program's name, separated by "|" (the last is the word
# being completed), then what is offered, sorted.
cases=(
  "--br                => --breakdown"
  "-g|t                => tvk"
  "-g|ST               => steelmarch"
  "--game|=|T          => tvk"
  "-s|apc              => APCR"
  "-s|h                => HEAT HVAP"
  "--format|j          => json"
  "--format|=|         => csv json text"
  "-a|c                => cupola="
  "-k|                 => 10= 2= 3= 5= 6= 7= 8= 9= cupola="
  "-k|cupola|=         => normal round"
  "-k|Cupola|=|r       => round"
  "-k|10|=|            => normal round sloped"
  "--kind|9|=|s        => sloped"
  "-k|9=s              => 9=sloped"
  "-a|10|=|5           => "
  "-p|                 => "
  "--sweep|1           => "
  "--target|$dir/ve    => $dir/vehicle.json"
  "--target|$dir/      => $dir/notes.txt $dir/vehicle.json"
  "-d|--bat            => --batch"
)

status=0
for c in "${cases[@]}"; do
  words=${c%%=>*}
  words=${words%"${words##*[! ]}"}
  want=${c#*=> }
  [ "$want" = "$c" ] && want=""
  got=$(bash -c '
    source "$1"
    IFS="|" read -ra rest <<<"$2"
    [[ $2 == *"|" ]] && rest+=("")
    COMP_WORDS=(armorchance-cli "${rest[@]}")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _armorchance_cli
    printf "%s\n" "${COMPREPLY[@]}"' _ "$script" "$words" 2>/dev/null | sed '/^$/d' | sort | tr '\n' ' ')
  got=${got% }
  if [ "$got" != "$want" ]; then
    echo "completing \"${words//|/ }\": offered \"$got\", wanted \"$want\"" >&2
    status=1
  fi
done
exit $status
