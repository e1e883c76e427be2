#!/usr/bin/env bash
# Builds the web edition, one self-contained page: build-web/armorchance.html,
# and the hosted site around the same page: build-web/site/.
set -euo pipefail
cd "$(dirname "$0")/.."
ARMORCHANCE_SETUP=test source scripts/setup.sh
armorchance_npm
source web/wasm_toolchain.sh
dir=build-web/wasm
# ARMORCHANCE_WEB_CMAKE_ARGS: more settings for the wasm build, if any.
# shellcheck disable=SC2086
armorchance_wasm_configure "$dir" -DCMAKE_BUILD_TYPE=Release -DARMORCHANCE_BUILD_TESTS=OFF \
  -DARMORCHANCE_BUILD_WEB=ON ${ARMORCHANCE_WEB_CMAKE_ARGS:-}
cmake --build "$dir" --target armorchance_web -j2
node web/build.mjs "$dir/src/web/armorchance_core.mjs" build-web/armorchance.html build-web/site
size=$(stat -c %s build-web/armorchance.html)
gz=$(gzip -9 -c build-web/armorchance.html | wc -c)
echo "build-web/armorchance.html: $size bytes, $gz gzipped"
echo "build-web/site: $(find build-web/site -type f | wc -l) files, $(du -cb build-web/site/* build-web/site/icons/* | tail -1 | cut -f1) bytes"
