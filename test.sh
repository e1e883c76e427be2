#!/usr/bin/env bash
# Installs what is missing, builds in build/, runs every test through ctest,
# then the web edition's tests in a browser.
set -euo pipefail
cd "$(dirname "$0")"
ARMORCHANCE_SETUP=test source scripts/setup.sh
armorchance_build build -DARMORCHANCE_BUILD_GUI=ON -DARMORCHANCE_BUILD_CLI=ON -DARMORCHANCE_SOFT_EXTENDED=OFF -DARMORCHANCE_BUILD_TESTS=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"
# The web edition: its page in a real browser.
web/test.sh build
