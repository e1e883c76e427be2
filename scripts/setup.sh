#!/usr/bin/env bash
# Installs, from Debian's packages, whatever this machine lacks: the window's
# and command line's build needs for ./run.sh, and with ARMORCHANCE_SETUP=test
# also what the tests, the web edition and CI need. Sourced by run.sh and
# test.sh.
set -euo pipefail

# What opening the window needs: the compiler, Qt and the command line's
# libraries, and xvfb-run for a machine without a display.
ARMORCHANCE_RUN_PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev fonts-dejavu-core fonts-urw-base35
  libcli11-dev nlohmann-json3-dev libsimdjson-dev
  xvfb xauth
)

# What the tests and CI need on top.
ARMORCHANCE_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libboost1.81-dev libbenchmark-dev
  xdotool desktop-file-utils openbox
  clang-14 libclang-rt-14-dev
  locales
  at-spi2-core dbus dbus-x11 python3-pyatspi python3-gi gir1.2-atspi-2.0
  emscripten chromium
  help2man lintian appstream fakeroot dpkg-dev file
)

armorchance_wanted_packages() {
  printf '%s\n' "${ARMORCHANCE_RUN_PACKAGES[@]}"
  if [ "${ARMORCHANCE_SETUP:-run}" = test ]; then printf '%s\n' "${ARMORCHANCE_TEST_PACKAGES[@]}"; fi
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
# when web/node_modules is missing or older than the lock. Node and npm come
# with these machines from outside Debian's archive.
armorchance_npm() {
  local web=web stamp=web/node_modules/.armorchance-lock
  if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    echo "armorchance: the web edition needs node and npm on PATH" >&2
    return 1
  fi
  if [ -f "$stamp" ] && cmp -s "$web/package-lock.json" "$stamp"; then return 0; fi
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error >&2)
  cp "$web/package-lock.json" "$stamp"
}

armorchance_install_missing
if [ "${ARMORCHANCE_SETUP:-run}" = test ]; then armorchance_locales; fi
