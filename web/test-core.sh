#!/usr/bin/env bash
# The core's tests and the agreement program built for WebAssembly and run
# under node; the agreement's output must be the native build's, byte for
# byte. Usage: web/test-core.sh [NATIVE_BUILD_DIR, default build]
set -euo pipefail
source "$(dirname "$0")/wasm_toolchain.sh"
cd "$ARMORCHANCE_ROOT"
native=${1:-build}
dir=build-web/wasm-tests

armorchance_wasm_gtest
armorchance_wasm_configure "$dir" -DCMAKE_BUILD_TYPE=Release
cmake --build "$dir" --target core_tests extended_agreement -j2
# One run of the whole test program: far faster than one node start a test.
"${ARMORCHANCE_NODE[@]}" "$dir/tests/core/core_tests.js"

cmake --build "$native" --target extended_agreement -j2
"$native/tests/core/extended_agreement" > "$dir/agreement-native.txt"
"${ARMORCHANCE_NODE[@]}" "$dir/tests/core/extended_agreement.js" > "$dir/agreement-wasm.txt"
cmp "$dir/agreement-native.txt" "$dir/agreement-wasm.txt"
echo "wasm agreement: $(wc -l < "$dir/agreement-wasm.txt") results identical to the native build's"
