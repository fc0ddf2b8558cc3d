#!/usr/bin/env bash
# Installs the Debian packages that are missing, as root via apt-get. Safe to run again: does
# nothing when everything is present.
#   setup.sh          what the build, the tests, the package and the screenshots need
#   setup.sh --cli    only what building vesk-cli needs (no Qt, no test tools)
# Further arguments are extra package names.
set -euo pipefail
cli_packages=(cmake ninja-build g++ pkg-config libspng-dev libdeflate-dev zlib1g-dev)
packages=(
  "${cli_packages[@]}"
  libgtest-dev libgmock-dev
  qt6-base-dev qt6-translations-l10n
  xvfb xauth fonts-noto-cjk python3-pil
  at-spi2-core dbus-x11 python3-pyatspi
  clang-14 libclang-rt-14-dev
  dpkg-dev file desktop-file-utils appstream man-db
  dosfstools fusefat
)
if [ "${1:-}" = "--cli" ]; then
  packages=("${cli_packages[@]}")
  shift
fi
missing=()
for p in "${packages[@]}" "$@"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
