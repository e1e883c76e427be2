#!/usr/bin/env bash
# The web edition's tests: builds the page, then checks it in Debian's
# chromium, headless, opened from disk with the network off, against the
# command line of the native build, and the hosted site over a server on the
# loopback address. Usage: web/test.sh [NATIVE_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build}
web/build.sh
# The page's TypeScript, and the site's service worker's, checked as strictly
# as their tsconfig.json ask; the build's, tests' and benchmarks' JavaScript
# type-checked against the libraries' types (tsconfig.node.json).
(cd web && npx tsc --noEmit -p . && npx tsc --noEmit -p sw && npx tsc --noEmit -p tsconfig.node.json)
cmake --build "$native" --target armorchance-cli -j2 >/dev/null
ARMORCHANCE_CLI="$PWD/$native/src/cli/armorchance-cli" node --test --test-reporter=tap web/tests/
