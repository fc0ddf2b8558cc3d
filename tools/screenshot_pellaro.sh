#!/usr/bin/env bash
# Screenshots of pellaro for the README: starts pellaro under a virtual X server with a
# Japanese font and a window manager, saves the window and its save dialog as PNGs, and
# prints both titles as the window system has them.
#   tools/screenshot_pellaro.sh [BUILD_DIR] [OUTPUT_PNG]
# BUILD_DIR defaults to build/, OUTPUT_PNG to docs/screenshots/pellaro.png; the save dialog
# goes beside it as pellaro-save.png.
# Needs (installed with apt-get when missing): xvfb, xauth, fonts-noto-cjk, python3-pil,
# openbox, xdotool, x11-utils, qt6-translations-l10n.
set -euo pipefail

# Second stage, run by xvfb-run below: inside the virtual display, start a window manager
# (so windows have their title bars) and the program, picture the window, open the save
# dialog with the "データ変換" button and picture it, and print both titles as the window
# system holds them (_NET_WM_NAME).
if [ "${1:-}" = "--inside-display" ]; then
  program="$2" out="$3" save_out="$4"
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  QT_QPA_PLATFORM=xcb "$program" &
  pid=$!
  trap 'kill "$pid" "$wm" 2>/dev/null || true' EXIT

  title_of() { xprop -id "$1" -notype _NET_WM_NAME | sed -e 's/^[^"]*"//' -e 's/"$//'; }
  # The visible window whose title is exactly $1 (waits for it up to 20 s).
  window_titled() {
    for _ in $(seq 40); do
      for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        [ "$(title_of "$w")" = "$1" ] && { echo "$w"; return 0; }
      done
      sleep 0.5
    done
    echo "no window titled $1" >&2
    return 1
  }
  origin() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'; }
  # Saves the window with its frame once two grabs a moment apart are the same.
  shoot() {
    local w="$1" file="$2" x y width height left right top bottom
    read -r x y < <(origin "$w")
    width=$(xwininfo -id "$w" | awk '/Width:/ {print $2}')
    height=$(xwininfo -id "$w" | awk '/Height:/ {print $2}')
    IFS=', ' read -r left right top bottom < <(xprop -id "$w" -notype _NET_FRAME_EXTENTS | sed 's/.*= //')
    /usr/bin/python3 - "$file" $((x - ${left:-0})) $((y - ${top:-0})) $((x + width + ${right:-0})) \
      $((y + height + ${bottom:-0})) <<'PY'
import sys, time
from PIL import ImageGrab
out, box = sys.argv[1], tuple(int(v) for v in sys.argv[2:6])
previous = None
for _ in range(40):
    time.sleep(0.5)
    shot = ImageGrab.grab(xdisplay=None).crop(box)
    if shot.tobytes() == previous:
        shot.save(out)
        print(f"saved {out} ({box[2] - box[0]}x{box[3] - box[1]})")
        sys.exit(0)
    previous = shot.tobytes()
sys.exit("the window did not settle")
PY
  }

  main=$(window_titled "VESK-DS チェックカラー変更")
  shoot "$main" "$out"
  # "データ変換" lies at (272, 226), 129 x 32, in the window.
  read -r x y < <(origin "$main")
  xdotool mousemove $((x + 336)) $((y + 242)) click 1
  dialog=$(window_titled "VESK-DS用チェックカラーデータの保存")
  shoot "$dialog" "$save_out"
  echo "window title: $(title_of "$main")"
  echo "save dialog title: $(title_of "$dialog")"
  xdotool key Escape
  exit 0
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build}")"
out="$(realpath -m "${2:-$root/docs/screenshots/pellaro.png}")"
save_out="${out%.png}-save.png"
program="$build/colour_editor/pellaro"

if [ ! -x "$program" ]; then
  echo "pellaro not built: $program (build it first, e.g. ninja -C $build pellaro)" >&2
  exit 1
fi

missing=()
command -v xvfb-run >/dev/null || missing+=(xvfb)
command -v xauth >/dev/null || missing+=(xauth)
[ -n "$(fc-list :lang=ja 2>/dev/null)" ] || missing+=(fonts-noto-cjk)
/usr/bin/python3 -c 'from PIL import ImageGrab' 2>/dev/null || missing+=(python3-pil)
command -v openbox >/dev/null || missing+=(openbox)
command -v xdotool >/dev/null || missing+=(xdotool)
command -v xwininfo >/dev/null || missing+=(x11-utils)
[ -f "$(qtpaths6 --query QT_INSTALL_TRANSLATIONS 2>/dev/null || echo /usr/share/qt6/translations)/qtbase_ja.qm" ] ||
  missing+=(qt6-translations-l10n)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

mkdir -p "$(dirname "$out")"

xvfb-run -a -s "-screen 0 800x600x24 -br" bash "$root/tools/screenshot_pellaro.sh" --inside-display "$program" "$out" \
  "$save_out"
