#!/usr/bin/env bash
# Installs what is missing, builds in build/, runs every test through ctest,
# then the web edition's tests in a browser, and ends with one line of both
# results. The browser tests' TAP goes to build/web-tests.log.
set -euo pipefail
cd "$(dirname "$0")"
ARMORCHANCE_SETUP=test source scripts/setup.sh
armorchance_build build -DARMORCHANCE_BUILD_GUI=ON -DARMORCHANCE_BUILD_CLI=ON -DARMORCHANCE_SOFT_EXTENDED=OFF -DARMORCHANCE_BUILD_TESTS=ON
ctest_status=0
ctest --test-dir build --output-on-failure -j "$(nproc)" | tee build/ctest.log || ctest_status=$?
ctest_result=$(grep -E '^[0-9]+% tests passed' build/ctest.log | tail -1)
# The web edition: its page in a real browser.
web_log=build/web-tests.log
web_status=0
echo "== the web edition's tests in a browser (TAP in $web_log)"
web/test.sh build >"$web_log" 2>&1 || web_status=$?
count() { sed -n "s/^# $1 //p" "$web_log" | tail -1; }
if [ "$web_status" -ne 0 ]; then
  # What failed, with the lines that say why.
  grep -E -A20 '^ *not ok ' "$web_log" | head -120 || tail -40 "$web_log"
fi
web_result="$(count pass) of $(count tests) passed"
[ -n "$(count tests)" ] || web_result="did not run (see $web_log)"
echo "test.sh: ctest: ${ctest_result:-did not finish}; browser: $web_result"
[ "$ctest_status" -eq 0 ] && [ "$web_status" -eq 0 ]
