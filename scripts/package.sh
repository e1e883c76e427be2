#!/usr/bin/env bash
# Builds the Debian package armorchance_VERSION_amd64.deb and prints its path
# on the last line.
#
#   scripts/package.sh        a Release build of its own in build-package/
#   scripts/package.sh DIR    the build already in DIR, as CI packages build/:
#                             reconfigured (to pick up the web edition's page)
#                             and brought up to date, not rebuilt
set -euo pipefail
cd "$(dirname "$0")/.."
ARMORCHANCE_SETUP=${ARMORCHANCE_SETUP:-package} source scripts/setup.sh

if [ $# -gt 1 ]; then
  echo "usage: scripts/package.sh [BUILD_DIR]" >&2
  exit 2
fi
if [ $# -eq 1 ]; then
  dir=$1
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    echo "package.sh: $dir is not a configured build directory" >&2
    exit 1
  fi
  cmake -S . -B "$dir" >/dev/null
  type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$dir/CMakeCache.txt")
  [ "$type" = Release ] || echo "package.sh: packaging the $type build in $dir" >&2
else
  dir=build-package
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DARMORCHANCE_BUILD_TESTS=OFF \
    -DARMORCHANCE_BUILD_GUI=ON -DARMORCHANCE_BUILD_CLI=ON -DARMORCHANCE_SOFT_EXTENDED=OFF >/dev/null
fi
cmake --build "$dir" -j "$(nproc)" >&2

rm -f "$dir"/package/armorchance_*.deb
(cd "$dir" && cpack -G DEB) >&2
debs=("$dir"/package/armorchance_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "package.sh: cpack made no package in $dir/package" >&2
  exit 1
fi
realpath "${debs[0]}"
