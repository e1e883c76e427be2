#!/usr/bin/env bash
# The Win32 window under Wine on a virtual display at one resolution: the
# driver's checks against the native command line's results, then a
# screenshot of the window after "Calculate".
#   window_test.sh WORK DPI DRIVER WINDOW NATIVE_CLI SCREENSHOT
set -euo pipefail
# On a virtual display of its own.
if [ -z "${ARMORCHANCE_ON_XVFB:-}" ]; then
  ARMORCHANCE_ON_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
work=$1 dpi=$2 driver=$3 window=$4 cli=$5 shot=$6
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
# The build's own Wine prefix (cmake/wine-run.sh); the tests at each
# resolution run one at a time and set it for themselves.
export WINEPREFIX=${WINEPREFIX:-$HOME/.wine-armorchance} WINEDEBUG=-all
wine=$here/../../cmake/wine-run.sh

# Wine draws the frames itself, as Windows would, since the virtual display
# has no window manager. Debian's Wine does not look for its own fonts
# (fonts-wine) where they lie: "MS Sans Serif" and the frame's symbols go
# where Windows keeps them.
if [ ! -f "$WINEPREFIX/.armorchance-window" ]; then
  [ -f "$WINEPREFIX/system.reg" ] || "$wine" wineboot -i >/dev/null 2>&1
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
  cp /usr/share/wine/fonts/sserif*.fon /usr/share/wine/fonts/marlett.ttf \
    "$WINEPREFIX/drive_c/windows/Fonts/"
  touch "$WINEPREFIX/.armorchance-window"
fi
# The resolution, where Wine 8 reads it (it refuses the per-monitor call).
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
"$wine" reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
  /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
wineserver -k 2>/dev/null || true
wineserver -w

# The cases as batch lines, and the native command line's result of each.
"$wine" "$driver" --cases > "$work/cases-$dpi.txt"
"$cli" --batch < "$work/cases-$dpi.txt" > "$work/results-$dpi.txt"

run() {
  local marker=$work/shown-$dpi
  rm -f "$marker"
  "$wine" "$driver" "$window" "$work/results-$dpi.txt" "$dpi" --hold "$(winepath -w "$marker")" &
  local pid=$!
  # The driver makes the marker once the window shows its result.
  while [ ! -s "$marker" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; return $?; fi
    sleep 0.1
  done
  import -window root -crop "$(tr -d '\r\n' < "$marker")" +repage "$shot"
  rm -f "$marker"
  wait "$pid"
}
run
wineserver -k 2>/dev/null || true
