#!/usr/bin/env bash
# Installs what is missing, builds in build/, and opens the window.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
armorchance_build build
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  echo "armorchance: no display to open the window on; run it under one, for example: xvfb-run ./run.sh" >&2
  exit 1
fi
exec build/src/app/window/armorchance "$@"
