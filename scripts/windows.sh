#!/usr/bin/env bash
# Cross-builds the Windows programs with Debian's mingw-w64 GCC and prints the
# folder that holds them: scripts/windows.sh [BUILD_DIR] [CMAKE_OPTION...].
# The tests are built too; `ctest --test-dir BUILD_DIR` runs them under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-windows}
shift || true

ARMORCHANCE_SETUP=windows source scripts/setup.sh

cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE=cmake/windows-x64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DARMORCHANCE_BUILD_GUI=OFF -DARMORCHANCE_BUILD_CLI=ON \
  -DARMORCHANCE_BUILD_TESTS=ON "$@" >&2
cmake --build "$dir" -j "${ARMORCHANCE_JOBS:-$(nproc)}" >&2
case $dir in
  /*) echo "$dir/bin" ;;
  *) echo "$PWD/$dir/bin" ;;
esac
