#!/usr/bin/env bash
# Makes DIST/armorchance-VERSION-windows-x64.zip from a Windows build and the
# release files already in DIST, and prints its path on the last line:
#
#   scripts/windows-zip.sh WINDOWS_BUILD DIST
#
# The zip holds, in the folder armorchance-VERSION-windows-x64/: the programs
# that WINDOWS_BUILD installs into bin/ (scripts/windows.sh builds it), the
# page DIST/armorchance.html, packaging/windows/README.txt, the page's
# LICENSES (from the site's archive in DIST) as LICENSES.txt and the
# package's copyright notices (from the .deb in DIST) as copyright.txt, and
# the notices of the mingw-w64 run-time that the programs link statically
# (its C run-time, winpthreads and gdtoa: Debian's copyright file of
# mingw-w64) as mingw-w64-copyright.txt.
# Its members are dated by the version's date in CHANGELOG.md.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 2 ]; then
  echo "usage: scripts/windows-zip.sh WINDOWS_BUILD DIST" >&2
  exit 2
fi
build=$1 dist=$2
version=$(sed -n 's/^project(armorchance VERSION \([0-9][^ )]*\).*/\1/p' CMakeLists.txt)
day=$(sed -n "s/^## ${version//./\\.} (\([0-9-]*\))\$/\1/p" CHANGELOG.md | head -1)
if [ -z "$day" ]; then
  echo "windows-zip.sh: CHANGELOG.md has no heading \"## $version (YYYY-MM-DD)\"" >&2
  exit 1
fi
debs=("$dist"/armorchance_"$version"_*.deb)
site=$dist/armorchance-site-$version.tar.gz
for f in "$dist/armorchance.html" "${debs[0]}" "$site"; do
  [ -f "$f" ] || { echo "windows-zip.sh: no $f" >&2; exit 1; }
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage/install" >/dev/null
programs=("$stage"/install/bin/*.exe)
if [ ! -f "${programs[0]}" ]; then
  echo "windows-zip.sh: $build installs no program into bin/" >&2
  exit 1
fi
tar -xzf "$site" -C "$stage" "armorchance-site-$version/LICENSES"
cp "$stage/armorchance-site-$version/LICENSES" "$stage/LICENSES.txt"
dpkg-deb --fsys-tarfile "${debs[0]}" | tar -xOf - ./usr/share/doc/armorchance/copyright >"$stage/copyright.txt"
runtime=/usr/share/doc/mingw-w64-common/copyright
[ -f "$runtime" ] || { echo "windows-zip.sh: no $runtime (Debian's mingw-w64-common)" >&2; exit 1; }
cp "$runtime" "$stage/mingw-w64-copyright.txt"

name=armorchance-$version-windows-x64
python3 packaging/windows_zip.py "$dist/$name.zip" "$name" "$day" "${programs[@]}" \
  "$dist/armorchance.html" packaging/windows/README.txt "$stage/LICENSES.txt" "$stage/copyright.txt" \
  "$stage/mingw-w64-copyright.txt"
echo "windows-zip.sh: $name.zip: $(cd "$stage/install/bin" && ls ./*.exe | sed 's,^\./,,' | tr '\n' ' ')and the page" >&2
realpath "$dist/$name.zip"
