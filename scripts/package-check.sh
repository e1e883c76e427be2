#!/usr/bin/env bash
# Installs the package on this machine, checks the installed files only, and
# removes it again, checking that it leaves nothing behind.
#
#   scripts/package-check.sh armorchance_VERSION_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
ARMORCHANCE_SETUP=test source scripts/setup.sh

if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: scripts/package-check.sh PACKAGE.deb" >&2
  exit 2
fi
deb=$(realpath "$1")
fail() {
  echo "package-check: $*" >&2
  exit 1
}

echo "-- lintian"
lintian_out=$(lintian --pedantic --display-info "$deb" 2>&1 | grep -v '^running with root privileges' || true)
[ -z "$lintian_out" ] || echo "$lintian_out"
if grep -q '^E:' <<<"$lintian_out"; then fail "lintian reports errors"; fi
if grep -q ' hardening-' <<<"$lintian_out"; then fail "lintian finds the programs' hardening short"; fi

echo "-- Debian's modes: folders and programs 0755, every other file 0644"
odd=$(dpkg-deb -c "$deb" | awk '{ mode = $1; path = $6 }
  mode ~ /^d/ && mode != "drwxr-xr-x" { print mode, path }
  mode ~ /^-/ && path ~ /\/bin\// && mode != "-rwxr-xr-x" { print mode, path }
  mode ~ /^-/ && path !~ /\/bin\// && mode != "-rw-r--r--" { print mode, path }')
[ -z "$odd" ] || fail "paths with other modes: $odd"

echo "-- the metainfo finds its desktop entry and icon in the package"
tree=$(mktemp -d)
dpkg-deb -x "$deb" "$tree"
appstreamcli validate-tree --no-net "$tree"
rm -rf "$tree"

if dpkg-query -W -f='${Status}' armorchance 2>/dev/null | grep -q 'install ok installed'; then
  fail "armorchance is installed already; remove it first (apt-get remove --purge armorchance)"
fi
echo "-- install"
DEBIAN_FRONTEND=noninteractive armorchance_sudo apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
remove() {
  DEBIAN_FRONTEND=noninteractive armorchance_sudo apt-get remove --purge -y -qq armorchance >/dev/null
}
# Whatever fails, the machine is left without the package.
trap 'remove || true' EXIT
mapfile -t paths < <(dpkg -L armorchance)

echo "-- the command line"
result=$(/usr/bin/armorchance-cli)
[ "$result" = "27.1%" ] || fail "/usr/bin/armorchance-cli printed \"$result\", not 27.1%"

echo "-- the programs are hardened"
# Built with -fcf-protection (tests/package/hardening_marks.sh finds its
# mark on every object of the programs), but hardening-check cannot see it on
# Debian 12: the start-up objects that glibc links into every program carry
# no control-flow mark, so the linker leaves none on the program. It is not
# asked for that one; it finds the stack clash protection.
hardening-check --nocfprotection /usr/bin/armorchance /usr/bin/armorchance-cli

echo "-- the window answers --version without a display"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/armorchance --version)
[ "$version" = "armorchance $(dpkg-deb -f "$deb" Version)" ] || fail "armorchance --version printed \"$version\""

echo "-- the README and both manual pages name the web page where it is"
web_page=/usr/share/armorchance/armorchance.html
readme=/usr/share/doc/armorchance/README
[ -f "$readme" ] || fail "no $readme"
if [ -f "$web_page" ]; then
  grep -qF "$web_page" "$readme" || fail "$readme does not name $web_page"
  for name in armorchance armorchance-cli; do
    zcat "/usr/share/man/man1/$name.1.gz" | grep -qF "$web_page" || fail "man $name does not name $web_page"
  done
elif grep -qF "$web_page" "$readme"; then
  fail "$readme names $web_page, which the package does not carry"
fi

echo "-- the manual pages"
for page in armorchance-cli armorchance; do
  where=$(man -w "$page") || fail "man -w $page finds no page"
  [ "$where" = "/usr/share/man/man1/$page.1.gz" ] || fail "man -w $page finds $where"
done

echo "-- the completion offers every long option --help lists"
completion=/usr/share/bash-completion/completions/armorchance-cli
mapfile -t options < <(/usr/bin/armorchance-cli --help | grep -oE '^ +(-[a-zA-Z], )?--[a-z][a-z-]*' | grep -oE -- '--[a-z-]+')
[ ${#options[@]} -gt 0 ] || fail "found no option in --help"
for option in "${options[@]}"; do
  # What the completion offers for the option's first letters.
  offered=$(bash -c 'source "$1"; COMP_WORDS=(armorchance-cli "$2"); COMP_CWORD=1
                     _armorchance_cli; printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "${option:0:5}")
  grep -qx -- "$option" <<<"$offered" || fail "completing ${option:0:5} does not offer $option"
done

echo "-- the desktop entry and the metainfo"
desktop-file-validate /usr/share/applications/io.github.armorchance.armorchance.desktop
appstreamcli validate --no-net /usr/share/metainfo/io.github.armorchance.armorchance.metainfo.xml

echo "-- the window opens"
window=$(QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash -c '
  /usr/bin/armorchance & pid=$!
  for _ in $(seq 100); do
    if xdotool search --name "^Armor Penetration Chance$" 2>/dev/null; then break; fi
    sleep 0.1
  done
  kill "$pid"; wait "$pid" 2>/dev/null || true')
[ -n "$window" ] || fail "no window named \"Armor Penetration Chance\" opened"

echo "-- remove"
trap - EXIT
remove
left=()
for path in "${paths[@]}"; do
  [ -e "$path" ] || continue
  # A directory that another package holds too stays.
  if [ -d "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1; then continue; fi
  left+=("$path")
done
[ ${#left[@]} -eq 0 ] || fail "left behind after removal: ${left[*]}"
echo "package-check: $(basename "$deb") installs, works and removes cleanly (${#paths[@]} paths)"
