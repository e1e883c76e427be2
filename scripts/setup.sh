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
  libcli11-dev nlohmann-json3-dev libsimdjson-dev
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
  devscripts  # hardening-check, on the package's programs
  poppler-utils  # pdfinfo and pdftoppm, on the printed card
  gnumeric  # ssconvert, a spreadsheet that opens the matchups CSV
)

armorchance_wanted_packages() {
  printf '%s\n' "${ARMORCHANCE_RUN_PACKAGES[@]}"
  case "${ARMORCHANCE_SETUP:-run}" in
    package) printf '%s\n' "${ARMORCHANCE_PACKAGE_PACKAGES[@]}" ;;
    test) printf '%s\n' "${ARMORCHANCE_PACKAGE_PACKAGES[@]}" "${ARMORCHANCE_TEST_PACKAGES[@]}" ;;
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

armorchance_install_missing() {
  local missing
  missing=$(armorchance_missing_packages)
  [ -z "$missing" ] && return 0
  echo "Installing: $(echo $missing | tr '\n' ' ')" >&2
  armorchance_sudo apt-get update -qq
  # Recommends stay out: chromium's would bring fonts that change which font
  # a program finds.
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive armorchance_sudo apt-get install -y -qq --no-install-recommends $missing >&2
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
    echo "Installing: nodejs npm" >&2
    armorchance_sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive armorchance_sudo apt-get install -y -qq --no-install-recommends nodejs npm >&2
  fi
  if [ -f "$stamp" ] && cmp -s "$web/package-lock.json" "$stamp"; then return 0; fi
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error >&2)
  cp "$web/package-lock.json" "$stamp"
}

armorchance_install_missing
if [ "${ARMORCHANCE_SETUP:-run}" = test ]; then armorchance_locales; fi
