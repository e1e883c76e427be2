#!/usr/bin/env bash
# The web edition's tests: builds the page, then checks it in Debian's
# chromium, headless, opened from disk with the network off, against the
# command line of the native build. Usage: web/test.sh [NATIVE_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build}
web/build.sh
# The page's TypeScript, checked as strictly as tsconfig.json asks.
(cd web && npx tsc --noEmit -p .)
cmake --build "$native" --target armorchance-cli -j2 >/dev/null
ARMORCHANCE_CLI="$PWD/$native/src/cli/armorchance-cli" node --test --test-reporter=tap web/tests/
