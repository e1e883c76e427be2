#!/usr/bin/env bash
# Sourced by web/build.sh and web/test-core.sh: configures CMake builds of the
# core for WebAssembly with Debian's emscripten, in build-web/.
set -euo pipefail

ARMORCHANCE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# nlohmann-json's headers, and googletest built for wasm, live here.
ARMORCHANCE_WASM_PREFIX=$ARMORCHANCE_ROOT/build-web/prefix
# emcc's JS optimizer finds acorn here.
export NODE_PATH=/usr/share/nodejs
# Node's own fetch breaks the loader of this emscripten on a file path.
ARMORCHANCE_NODE=(node --no-experimental-fetch)

# nlohmann-json's headers and CMake config only: /usr/include itself must
# never reach emcc, or glibc's headers would come with it.
armorchance_header_prefix() {
  local prefix=$ARMORCHANCE_WASM_PREFIX
  [ -d "$prefix/include/nlohmann" ] && return 0
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}

# googletest from Debian's sources, built once for wasm into the prefix.
armorchance_wasm_gtest() {
  [ -f "$ARMORCHANCE_WASM_PREFIX/lib/libgtest_main.a" ] && return 0
  local dir=$ARMORCHANCE_ROOT/build-web/gtest
  emcmake cmake -S /usr/src/googletest -B "$dir" -DCMAKE_BUILD_TYPE=Release \
    -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=OFF \
    -DCMAKE_INSTALL_PREFIX="$ARMORCHANCE_WASM_PREFIX" >/dev/null
  cmake --build "$dir" -j2 >/dev/null
  cmake --install "$dir" >/dev/null
}

# armorchance_wasm_configure DIR CMAKE_ARGS...
armorchance_wasm_configure() {
  local dir=$1
  shift
  armorchance_header_prefix
  emcmake cmake -S "$ARMORCHANCE_ROOT" -B "$dir" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
    -DCMAKE_FIND_ROOT_PATH="$ARMORCHANCE_WASM_PREFIX" -DCMAKE_PREFIX_PATH="$ARMORCHANCE_WASM_PREFIX" \
    -DARMORCHANCE_SOFT_EXTENDED=ON -DARMORCHANCE_BUILD_GUI=OFF -DARMORCHANCE_BUILD_CLI=OFF \
    "$@" >/dev/null
}
