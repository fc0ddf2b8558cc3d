#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the screenshots need, when missing.
# Safe to run again: does nothing when everything is present. Further packages may be named
# as arguments (the screenshot scripts add a window manager).
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev
  qt6-base-dev qt6-translations-l10n libspng-dev zlib1g-dev
  xvfb xauth fonts-noto-cjk python3-pil
  clang-14 libclang-rt-14-dev
)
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
