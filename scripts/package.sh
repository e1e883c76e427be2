#!/usr/bin/env bash
# Builds the Debian package armorchance_VERSION_amd64.deb and prints its path
# on the last line.
#
#   scripts/package.sh [-DNAME=VALUE...]
#       a Release build of its own in build-package/
#   scripts/package.sh --release DIR [-DNAME=VALUE...]
#       the same in DIR, as CI builds it twice in two folders to compare them
#   scripts/package.sh DIR [-DNAME=VALUE...]
#       the build already in DIR: reconfigured (to pick up the web edition's
#       page) and brought up to date, not rebuilt
#
# -D settings go to CMake, such as a release's maintainer and homepage
# (ARMORCHANCE_PACKAGE_MAINTAINER, ARMORCHANCE_PACKAGE_HOMEPAGE). Every time
# in the package is SOURCE_DATE_EPOCH, by default the last commit's, and its
# modes are Debian's whatever the umask, so that the same tree gives the same
# package byte for byte. ARMORCHANCE_JOBS: how many compilers at once (all
# the processors when unset).
set -euo pipefail
cd "$(dirname "$0")/.."
ARMORCHANCE_SETUP=${ARMORCHANCE_SETUP:-package} source scripts/setup.sh

usage() {
  echo "usage: scripts/package.sh [--release DIR | DIR] [-DNAME=VALUE...]" >&2
  exit 2
}
dir=build-package
release=1
if [ "${1:-}" = --release ]; then
  [ $# -ge 2 ] || usage
  dir=$2
  shift 2
elif [ $# -ge 1 ] && [[ $1 != -D* ]]; then
  dir=$1
  release=0
  shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    echo "package.sh: $dir is not a configured build directory" >&2
    exit 1
  fi
fi
for setting in "$@"; do [[ $setting == -D* ]] || usage; done

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
    { echo "package.sh: not in a git clone: set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH

# The package installs in /usr, where its manual pages and README say its
# files are.
if [ "$release" = 1 ]; then
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DARMORCHANCE_BUILD_TESTS=OFF -DARMORCHANCE_BUILD_GUI=ON -DARMORCHANCE_BUILD_CLI=ON \
    -DARMORCHANCE_SOFT_EXTENDED=OFF "$@" >/dev/null
else
  cmake -S . -B "$dir" -DCMAKE_INSTALL_PREFIX=/usr "$@" >/dev/null
  type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$dir/CMakeCache.txt")
  [ "$type" = Release ] || echo "package.sh: packaging the $type build in $dir" >&2
fi
cmake --build "$dir" -j "${ARMORCHANCE_JOBS:-$(nproc)}" >&2

rm -f "$dir"/package/armorchance_*.deb
# CPack gives the package's own members (the control and data archives) the
# modes the umask makes.
(cd "$dir" && umask 022 && cpack -G DEB) >&2
debs=("$dir"/package/armorchance_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "package.sh: cpack made no package in $dir/package" >&2
  exit 1
fi
realpath "${debs[0]}"
