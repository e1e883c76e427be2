#!/bin/sh
# Runs a Windows program of the build under Wine, quietly, in a Wine prefix of
# the project's own (made on first use; no Mono or Gecko asked for).
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-armorchance}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec wine "$@"
