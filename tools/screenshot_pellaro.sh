#!/usr/bin/env bash
# Screenshot of the pellaro window for the README: starts pellaro under a virtual X server
# with a Japanese font and saves the window as a PNG.
#   tools/screenshot_pellaro.sh [BUILD_DIR] [OUTPUT_PNG]
# BUILD_DIR defaults to build/, OUTPUT_PNG to docs/screenshots/pellaro.png.
# What it needs (xvfb, xauth, a Japanese font, python3-pil) is installed by scripts/setup.sh.
set -euo pipefail

# Second stage, run by xvfb-run below: inside the virtual display, start the program, wait
# until its window is drawn and steady, grab the screen and keep the part that is not the
# black root window.
if [ "${1:-}" = "--inside-display" ]; then
  program="$2" out="$3"
  QT_QPA_PLATFORM=xcb "$program" &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  /usr/bin/python3 - "$out" <<'PY'
import sys, time
from PIL import ImageGrab

out = sys.argv[1]
previous = None
steady = 0
deadline = time.time() + 20
while time.time() < deadline:
    time.sleep(0.5)
    shot = ImageGrab.grab(xdisplay=None)
    box = shot.getbbox()
    if box is None:
        continue
    frame = shot.crop(box).tobytes()
    steady = steady + 1 if frame == previous else 0
    previous = frame
    if steady >= 2:
        shot.crop(box).save(out)
        print(f"saved {out} ({box[2] - box[0]}x{box[3] - box[1]})")
        sys.exit(0)
sys.exit("the window did not appear")
PY
  exit $?
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build}")"
out="$(realpath -m "${2:-$root/docs/screenshots/pellaro.png}")"
program="$build/colour_editor/pellaro"

if [ ! -x "$program" ]; then
  echo "pellaro not built: $program (build it first, e.g. ninja -C $build pellaro)" >&2
  exit 1
fi

bash "$root/scripts/setup.sh"

mkdir -p "$(dirname "$out")"

xvfb-run -a -s "-screen 0 800x600x24 -br" bash "$root/tools/screenshot_pellaro.sh" --inside-display "$program" "$out"
