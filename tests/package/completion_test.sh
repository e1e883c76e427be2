#!/usr/bin/env bash
# What the bash completion offers, for the words bash hands it. Bash splits a
# word at "=", so "-k 10=s" reaches the completion as "-k" "10" "=" "s".
#   completion_test.sh COMPLETION_SCRIPT
set -euo pipefail
script=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/files"
touch "$dir/files/vehicle.json" "$dir/files/notes.txt"
# A default library, and one that --target names.
mkdir -p "$dir/data/armorchance"
echo '{"vehicles":[{"name":"Tiger","armor":{"10":"10"}},{"name":"Tetrarch"}],
      "loadouts":[{"name":"Tank guns","shells":[{"shell":"AP","penetration":8}]},{"name":"hvy"}]}' \
  >"$dir/data/armorchance/vehicles.json"
printf '%s\n' '[' '  {"name": "Panzer IV", "armor": {"cupola": "6"}},' '  {"name": "Pak"}' ']' >"$dir/lib.json"

# The words after the program's name, separated by "|" (the last is the word
# being completed), then what is offered, sorted.
cases=(
  "--br                => --breakdown"
  "-g|t                => tvk"
  "-g|ST               => steelmarch"
  "--game|=|T          => tvk"
  "-s|apc              => APCR"
  "-s|h                => HEAT HVAP"
  "-s|a                => AP APBC APCR APDS APHE all"
  "-s|ap,h             => ap,HEAT ap,HVAP"
  "--shell|=|heat,apc  => heat,APCR"
  "--deflection|=|o    => off on"
  "-d|o                => "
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
  "--target|$dir/files/ve => $dir/files/vehicle.json"
  "--target|$dir/files/ => $dir/files/notes.txt $dir/files/vehicle.json"
  "-d|--bat            => --batch"
  "--co                => --compare"
  "--vehicle|t         => Tetrarch Tiger"
  "--vehicle|TI        => Tiger"
  "--target|$dir/lib.json|--vehicle|p => Pak Panzer\\ IV"
  "--target|=|$dir/lib.json|--vehicle|pan => Panzer\\ IV"
  "--loadout|t         => Tank\\ guns"
  "--loadout|h         => HEAT= HVAP= hvy"
  "--loadout|=|T       => Tank\\ guns"
  "--loadout|ap|=|     => "
  "--loadout|ap|=|8,h  => 8,HEAT= 8,HVAP="
  "--loadout|ap|=|8,heat|=|12,apc => 12,APCR="
  "--loadout|ap|=|8,heat|=|1 => "
  "--target|$dir/lib.json|--loadout|t => "
)

status=0
for c in "${cases[@]}"; do
  words=${c%%=>*}
  words=${words%"${words##*[! ]}"}
  want=${c#*=> }
  [ "$want" = "$c" ] && want=""
  got=$(XDG_DATA_HOME=$dir/data bash -c '
    source "$1"
    IFS="|" read -ra rest <<<"$2"
    [[ $2 == *"|" ]] && rest+=("")
    COMP_WORDS=(armorchance-cli "${rest[@]}")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _armorchance_cli
    printf "%s\n" "${COMPREPLY[@]}"' _ "$script" "$words" 2>/dev/null | sed '/^$/d' | LC_ALL=C sort | tr '\n' ' ')
  got=${got% }
  if [ "$got" != "$want" ]; then
    echo "completing \"${words//|/ }\": offered \"$got\", wanted \"$want\"" >&2
    status=1
  fi
done
exit $status
