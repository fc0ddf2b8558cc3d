#!/usr/bin/env bash
# Saves a picture of every page of vesk into docs/screenshots/vesk-<page>.png.
# Builds the screenshot tool (it links the very same pages as vesk), then runs it under
# Xvfb; the status window is pictured after a real run of samples/catalog. A window manager
# (openbox) runs in the virtual display, so the message boxes are pictured with their title
# bars.
# Usage: bash tools/screenshot_vesk.sh [BUILD_DIR]   (default build/)
set -euo pipefail

# Second stage, run by xvfb-run below: the window manager, then the tool.
if [ "${1:-}" = "--inside-display" ]; then
  openbox >/dev/null 2>&1 &
  wm=$!
  trap 'kill "$wm" 2>/dev/null || true' EXIT
  sleep 1
  QT_QPA_PLATFORM=xcb "$2" "$3" "$4"
  exit $?
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
bash "$root/scripts/setup.sh" openbox
cmake -S "$root" -B "$build" -G Ninja >/dev/null
ninja -C "$build" vesk-screenshots >/dev/null
out="$root/docs/screenshots"
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1024x768x24" bash "$root/tools/screenshot_vesk.sh" --inside-display \
  "$build/ui/vesk-screenshots" "$out" "$root/samples/catalog"
