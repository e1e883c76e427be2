#!/usr/bin/env bash
# Makes the release files in dist/ and prints the folder on its last line:
#
#   armorchance_VERSION_amd64.deb     the Debian package, with the web edition's
#                                     page at /usr/share/armorchance/armorchance.html
#   armorchance.html                  the web edition, one file that works from disk
#   armorchance-site-VERSION.tar.gz   the hosted site, to unpack on any static HTTPS host
#   armorchance-VERSION-notes.md      this version's section of CHANGELOG.md
#   armorchance-VERSION-windows-x64.zip
#                                     the Windows programs, with the page, a
#                                     README.txt and the licences
#   SHA256SUMS                        the sums of them all: sha256sum -c SHA256SUMS
#
#   scripts/release.sh        the page, then the package from a Release build of
#                             its own in build-package/ (scripts/package.sh)
#   scripts/release.sh DIR    the page, then the package from the build in DIR,
#                             as CI passes build/
#   --dirty                   releases a tree with changes not committed too,
#                             which is otherwise refused: its files are not
#                             the commit's, and nobody could build them again
#   --windows DIR             the Windows programs from the cross-build in DIR
#                             (scripts/windows.sh), as CI passes build-windows/;
#                             else from a build of their own, without tests, in
#                             build-windows-release/
#
# The version is CMakeLists.txt's; its date and notes are its section of
# CHANGELOG.md, "## VERSION (YYYY-MM-DD)".
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/release.sh [--dirty] [--windows DIR] [BUILD_DIR]" >&2
  exit 2
}
dirty=0
windows=
while [ $# -gt 0 ]; do
  case $1 in
    --dirty) dirty=1 ;;
    --windows)
      [ $# -ge 2 ] || usage
      windows=$2
      shift
      ;;
    *) break ;;
  esac
  shift
done
[ $# -le 1 ] || usage
[[ ${1:-} != -* ]] || usage
version=$(sed -n 's/^project(armorchance VERSION \([0-9][^ )]*\).*/\1/p' CMakeLists.txt)
if [ -z "$version" ]; then
  echo "release.sh: no project(armorchance VERSION ...) in CMakeLists.txt" >&2
  exit 1
fi
if [ "$dirty" = 0 ]; then
  changes=$(git status --porcelain 2>/dev/null) ||
    { echo "release.sh: not in a git clone: release with --dirty" >&2; exit 1; }
  if [ -n "$changes" ]; then
    echo "$changes" | head -20 >&2
    echo "release.sh: the tree has changes not committed; commit them, or release with --dirty" >&2
    exit 1
  fi
fi

# The notes first: a version without its section in CHANGELOG.md is not
# released. A section runs from its heading "## VERSION (DATE)" to the next.
notes=$(awk -v v="$version" '/^## / { if (found) exit; found = ($2 == v); next } found' CHANGELOG.md)
if [ -z "$(echo "$notes" | tr -d '[:space:]')" ]; then
  echo "release.sh: CHANGELOG.md has no section \"## $version (YYYY-MM-DD)\"" >&2
  exit 1
fi
echo "release.sh: releasing armorchance $version$([ "$dirty" = 1 ] && echo ", with changes not committed")" >&2

# The page and the site, then the package that holds that page.
web/build.sh >&2
page=$PWD/build-web/armorchance.html
dir=${1:-build-package}
# Named to the build, so the package holds this page whatever its cache held;
# scripts/package.sh keeps the setting when it configures the build again.
cmake -S . -B "$dir" -DARMORCHANCE_WEB_FILE="$page" >/dev/null
deb=$(scripts/package.sh "$@" | tail -1)
if ! dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/armorchance/armorchance.html | cmp -s - "$page"; then
  echo "release.sh: $deb does not hold $page at /usr/share/armorchance/armorchance.html" >&2
  exit 1
fi

rm -rf dist
mkdir dist
cp "$deb" "$page" dist/
{
  echo "# armorchance $version"
  echo
  echo "$notes" | sed -e '/./,$!d'
} >"dist/armorchance-$version-notes.md"
# The same site gives the same archive: its entries sorted, dated by the last
# commit (or SOURCE_DATE_EPOCH), with no owner's names, modes from a fixed
# umask, and gzip without a name or a time.
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}
tar --sort=name --format=gnu --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
  --mode='u=rwX,go=rX' --transform="s,^site,armorchance-site-$version," \
  -C build-web -cf - site | gzip -9n >"dist/armorchance-site-$version.tar.gz"
# The Windows programs, with the page, the site's licences and the
# package's notices beside them.
if [ -n "$windows" ]; then
  [ -f "$windows/CMakeCache.txt" ] || { echo "release.sh: $windows is not a configured build directory" >&2; exit 1; }
  cmake --build "$windows" -j "${ARMORCHANCE_JOBS:-$(nproc)}" >&2
else
  windows=build-windows-release
  scripts/windows.sh "$windows" -DARMORCHANCE_BUILD_TESTS=OFF >/dev/null
fi
scripts/windows-zip.sh "$windows" dist >/dev/null
(cd dist && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort | xargs sha256sum >SHA256SUMS)
(cd dist && sha256sum --quiet -c SHA256SUMS) >&2
echo "release.sh: armorchance $version in dist/: $(cd dist && LC_ALL=C ls | tr '\n' ' ')" >&2
realpath dist
