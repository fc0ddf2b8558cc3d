#!/usr/bin/env bash
# Screenshots of pellaro for the README: starts pellaro under a virtual X server with a
# Japanese font and a window manager, saves the window and its save dialog as PNGs, and
# prints both titles as the window system has them.
#   tools/screenshot_pellaro.sh [BUILD_DIR] [OUTPUT_PNG]
# BUILD_DIR defaults to build/, OUTPUT_PNG to docs/screenshots/pellaro.png; the save dialog
# goes beside it as pellaro-save.png.
# What it needs (xvfb, xauth, a Japanese font, python3-pil, Qt's translations) is installed
# by scripts/setup.sh, with the window manager and the X tools it adds here.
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
    /usr/bin/python3 "$(dirname "$0")/grab_settled.py" "$file" $((x - ${left:-0})) $((y - ${top:-0})) \
      $((x + width + ${right:-0})) $((y + height + ${bottom:-0}))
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

bash "$root/scripts/setup.sh" openbox xdotool x11-utils

mkdir -p "$(dirname "$out")"

xvfb-run -a -s "-screen 0 800x600x24 -br" bash "$root/tools/screenshot_pellaro.sh" --inside-display "$program" "$out" \
  "$save_out"
