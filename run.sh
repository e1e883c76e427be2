#!/usr/bin/env bash
# Installs what is missing, builds in build/, and opens the window.
set -euo pipefail
cd "$(dirname "$0")"

has_display() {
  [ -n "${WAYLAND_DISPLAY:-}" ] && return 0
  [ "${QT_QPA_PLATFORM:-}" = offscreen ] && return 0
  [ -n "${DISPLAY:-}" ] || return 1
  # A DISPLAY that no X server answers on is no display either.
  if command -v xdpyinfo >/dev/null 2>&1; then xdpyinfo >/dev/null 2>&1; fi
}

# Set-up first: it brings xvfb-run, which the message below suggests. The
# tests are left out: a player who only opens the window needs none of
# their packages.
source scripts/setup.sh
armorchance_build build -DARMORCHANCE_BUILD_GUI=ON -DARMORCHANCE_BUILD_CLI=ON -DARMORCHANCE_SOFT_EXTENDED=OFF -DARMORCHANCE_BUILD_TESTS=OFF
if ! has_display; then
  echo "armorchance: no display to open the window on; run it under one, for example: xvfb-run ./run.sh" >&2
  exit 1
fi
exec build/src/window/armorchance "$@"
