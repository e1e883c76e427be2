#!/usr/bin/env bash
# Every option that armorchance-cli --help lists is in its manual page and in
# the zsh completion, and the bash completion offers exactly those options.
#   options_documented.sh ARMORCHANCE_CLI PACKAGING_BUILD_DIR
set -euo pipefail
cli=$1
dir=$2

mapfile -t listed < <("$cli" --help | grep -oE '^ +(-[a-zA-Z], )?--[a-z][a-z-]*' |
  grep -oE -- '--?[a-zA-Z][a-z-]*' | sort -u)
if [ ${#listed[@]} -lt 2 ]; then
  echo "found no options in --help" >&2
  exit 1
fi

page=$(gzip -dc "$dir/armorchance-cli.1.gz" | sed 's/\\f[BIRP]//g; s/\\-/-/g')
zsh_script=$(cat "$dir/zsh/_armorchance-cli")
status=0
has() { grep -qE -- "(^|[^a-zA-Z-])$2([^a-zA-Z-]|\$)" <<<"$1"; }
for option in "${listed[@]}"; do
  has "$page" "$option" || { echo "the manual page lacks $option" >&2; status=1; }
  has "$zsh_script" "$option" || { echo "the zsh completion lacks $option" >&2; status=1; }
done

offered=$(bash -c 'source "$1"; COMP_WORDS=(armorchance-cli -); COMP_CWORD=1
                   _armorchance_cli; printf "%s\n" "${COMPREPLY[@]}"' _ "$dir/bash/armorchance-cli" | sort -u)
if [ "$offered" != "$(printf '%s\n' "${listed[@]}")" ]; then
  echo "the bash completion offers other options than --help lists:" >&2
  diff <(printf '%s\n' "${listed[@]}") <(echo "$offered") >&2 || true
  status=1
fi
exit $status
