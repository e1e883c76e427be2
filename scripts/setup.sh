#!/usr/bin/env bash
# Installs, from Debian's packages, whatever this machine lacks: the window's
# and command line's build needs for ./run.sh; with ARMORCHANCE_SETUP=package
# also what building the Debian package needs (scripts/package.sh); and with
# ARMORCHANCE_SETUP=test all that and what the tests, the web edition and CI
# need. Sourced by run.sh, test.sh and scripts/package.sh.
set -euo pipefail

# What opening the window needs: the compiler, Qt and the command line's
# libraries, and xvfb-run for a machine without a display.
ARMORCHANCE_RUN_PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev
  libcli11-dev
  nlohmann-json3-dev libsimdjson-dev  # the reader's second opinions in the tests and the fuzz target
  unicode-data  # the name rules' normalization and case folding tables, made at build time
  xvfb xauth
)

# What building the Debian package needs on top: the manual page is made
# from --help, the larger icons are drawn from the SVG, the package's
# dependencies are read from the programs, and its times are the last
# commit's.
ARMORCHANCE_PACKAGE_PACKAGES=(
  help2man librsvg2-bin dpkg-dev file git
)

# What the tests and CI need on top.
ARMORCHANCE_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core  # the start benchmark's caption yardstick; the window carries its font
  xdotool x11-utils desktop-file-utils openbox
  clang-14 libclang-rt-14-dev clang-format-14
  locales
  at-spi2-core dbus dbus-x11 python3-pyatspi python3-gi gir1.2-atspi-2.0
  emscripten chromium
  lintian appstream fakeroot man-db zsh
  tmux  # Tab typed in bash and zsh, on the completions
  devscripts  # hardening-check, on the package's programs
  poppler-utils  # pdfinfo and pdftoppm, on the printed card
  gnumeric  # ssconvert, a spreadsheet that opens the matchups CSV
)

# What the Windows build (scripts/windows.sh) and its tests under Wine need:
# the cross compiler, Wine, GoogleTest's sources, the icon's tools and what
# writes the release zip.
ARMORCHANCE_WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix wine wine64 googletest librsvg2-bin icoutils
  fonts-wine  # "MS Sans Serif" and the frame's symbols under Wine
  imagemagick  # import, for the window's screenshots under Xvfb
  python3  # the release zip's writer (packaging/windows_zip.py)
)

# What bench/run.sh needs on top (ARMORCHANCE_SETUP=bench): the benchmark
# library, valgrind for the instruction counts, and the start benchmark's
# caption yardstick.
ARMORCHANCE_BENCH_PACKAGES=(
  libbenchmark-dev valgrind fonts-dejavu-core
)

armorchance_wanted_packages() {
  printf '%s\n' "${ARMORCHANCE_RUN_PACKAGES[@]}"
  case "${ARMORCHANCE_SETUP:-run}" in
    package) printf '%s\n' "${ARMORCHANCE_PACKAGE_PACKAGES[@]}" ;;
    bench) printf '%s\n' "${ARMORCHANCE_BENCH_PACKAGES[@]}" ;;
    test) printf '%s\n' "${ARMORCHANCE_PACKAGE_PACKAGES[@]}" "${ARMORCHANCE_TEST_PACKAGES[@]}" \
      "${ARMORCHANCE_WINDOWS_PACKAGES[@]}" ;;
    windows) printf '%s\n' "${ARMORCHANCE_WINDOWS_PACKAGES[@]}" ;;
  esac
}

armorchance_missing_packages() {
  local p
  for p in $(armorchance_wanted_packages); do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$p"
    fi
  done
}

armorchance_sudo() {
  if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

# The installers' output goes to this log, not to the terminal.
ARMORCHANCE_SETUP_LOG=${ARMORCHANCE_SETUP_LOG:-$PWD/build-logs/setup.log}

# Runs a step of the set-up with its output in the log; where it fails, says
# which step and shows the log's last lines.
armorchance_step() {
  local what=$1
  shift
  mkdir -p "$(dirname "$ARMORCHANCE_SETUP_LOG")"
  echo "== $what" >>"$ARMORCHANCE_SETUP_LOG"
  if ! "$@" >>"$ARMORCHANCE_SETUP_LOG" 2>&1; then
    echo "set-up: $what failed; the end of $ARMORCHANCE_SETUP_LOG:" >&2
    tail -n 20 "$ARMORCHANCE_SETUP_LOG" >&2
    return 1
  fi
}

armorchance_install_missing() {
  local missing
  missing=$(armorchance_missing_packages)
  [ -z "$missing" ] && return 0
  echo "Installing: $(echo $missing | tr '\n' ' ') (output in $ARMORCHANCE_SETUP_LOG)" >&2
  armorchance_step "apt-get update" armorchance_sudo apt-get update -qq
  # Recommends stay out: chromium's would bring fonts that change which font
  # a program finds.
  # shellcheck disable=SC2086
  armorchance_step "apt-get install of Debian's packages" armorchance_sudo \
    env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# A German numeric locale, for the tests that the result text keeps its "."
# whatever the user's locale says.
armorchance_locales() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    armorchance_sudo sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | armorchance_sudo tee -a /etc/locale.gen >/dev/null
    armorchance_sudo locale-gen >/dev/null
  fi
}

armorchance_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

# The web edition's npm tools and libraries, from the lock file: installed
# when web/node_modules is missing or older than the lock. A node and npm
# already on PATH are used as they are; where either is missing, Debian's
# nodejs and npm are installed (Node 18 on Debian 12), which every tool in
# the lock file runs on.
armorchance_npm() {
  local web=web stamp=web/node_modules/.armorchance-lock
  if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    echo "Installing: nodejs npm (output in $ARMORCHANCE_SETUP_LOG)" >&2
    armorchance_step "apt-get update" armorchance_sudo apt-get update -qq
    armorchance_step "apt-get install of nodejs and npm" armorchance_sudo \
      env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends nodejs npm
  fi
  if [ -f "$stamp" ] && cmp -s "$web/package-lock.json" "$stamp"; then return 0; fi
  echo "Installing the page's npm packages from web/package-lock.json (output in $ARMORCHANCE_SETUP_LOG)" >&2
  armorchance_step "npm ci in web/ (the page's packages, from the lock file)" \
    env -C "$web" npm ci --no-audit --no-fund --loglevel=error
  cp "$web/package-lock.json" "$stamp"
}

armorchance_install_missing
if [ "${ARMORCHANCE_SETUP:-run}" = test ]; then armorchance_locales; fi
