#!/usr/bin/env bash
# Saves a picture of every page of vesk into docs/screenshots/vesk-<page>.png.
# Builds the screenshot tool (it links the very same pages as vesk), then runs it under
# Xvfb; the status window is pictured after a real run of samples/catalog.
# Usage: bash tools/screenshot_vesk.sh [BUILD_DIR]   (default build/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja >/dev/null
ninja -C "$build" vesk-screenshots >/dev/null
out="$root/docs/screenshots"
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1024x768x24" "$build/ui/vesk-screenshots" "$out" "$root/samples/catalog"
