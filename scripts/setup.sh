#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build and the tests need and
# this machine lacks. Sourced by run.sh and test.sh.
set -euo pipefail

ARMORCHANCE_PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev fonts-dejavu-core
  libgtest-dev libgmock-dev
  libboost1.81-dev libcli11-dev nlohmann-json3-dev libbenchmark-dev
  xvfb xauth xdotool desktop-file-utils fonts-urw-base35
  clang-14 libclang-rt-14-dev
)

armorchance_missing_packages() {
  local p
  for p in "${ARMORCHANCE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$p"
    fi
  done
}

armorchance_install_missing() {
  local missing
  missing=$(armorchance_missing_packages)
  [ -z "$missing" ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  echo "Installing: $(echo $missing | tr '\n' ' ')" >&2
  "${sudo[@]}" apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends $missing >&2
}

armorchance_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

armorchance_install_missing
