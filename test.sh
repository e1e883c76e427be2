#!/usr/bin/env bash
# Installs what is missing, builds in build/, and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
armorchance_build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
