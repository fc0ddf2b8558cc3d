#!/usr/bin/env bash
# Screenshots of vesk.exe and pellaro.exe under wine, for the README's Windows section:
# Qt's windows platform (not the offscreen one the tests use) on a virtual X server, with
# Tahoma in the wine prefix for Qt's "MS Shell Dlg" and Noto Sans CJK JP linked to it as the
# font wine falls back to for Japanese. vesk: every page and box by its screenshot tool
# (vesk-screenshots.exe, the very frame of vesk.exe), the status window after a real
# conversion of samples/catalog, the card viewer; pellaro: its window as the user sees it.
#   tools/screenshot_windows.sh [BUILD_DIR]   (default build-windows/, made by scripts/windows.sh)
# The pictures go to docs/screenshots/windows-*.png. The wine prefix is BUILD_DIR/wine-screens.
set -euo pipefail

# Second stage, run by xvfb-run below.
if [ "${1:-}" = "--inside-display" ]; then
  build="$2" out="$3" sample="$4"
  export LC_ALL=C.UTF-8
  "$build/wine-run.sh" "$build/ui/vesk-screenshots.exe" "Z:$out" "Z:$sample" >"$out/vesk.log" 2>&1 ||
    { cat "$out/vesk.log" >&2; exit 1; }

  "$build/wine-run.sh" "$build/colour_editor/pellaro.exe" >/dev/null 2>&1 &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  title="VESK-DS チェックカラー変更"
  window=""
  for _ in $(seq 60); do
    for w in $(xwininfo -root -children | grep -o '^ *0x[0-9a-f]*'); do
      name="$(xprop -id "$w" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p')"
      [ "$name" = "$title" ] && window="$w"
    done
    [ -n "$window" ] && break
    sleep 0.5
  done
  [ -n "$window" ] || { echo "pellaro.exe shows no window titled $title" >&2; exit 1; }
  geometry() { xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, x + w, y + h}'; }
  # Saved once two grabs a moment apart are the same (the window has finished drawing).
  /usr/bin/python3 "$(dirname "$0")/grab_settled.py" "$out/pellaro.png" $(geometry) >/dev/null
  exit 0
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build-windows}")"
for program in ui/vesk-screenshots.exe colour_editor/pellaro.exe wine-run.sh; do
  [ -e "$build/$program" ] || { echo "not built: $build/$program (run scripts/windows.sh first)" >&2; exit 1; }
done
bash "$root/scripts/setup.sh" fonts-wine x11-utils

export WINEPREFIX="$build/wine-screens" WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
export WINEQT_QPA_PLATFORM=windows
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1
  # Tahoma for Qt's "MS Shell Dlg", Marlett for the buttons of the title bars wine draws.
  cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf /usr/share/wine/fonts/marlett.ttf \
    "$WINEPREFIX/drive_c/windows/Fonts/"
  # Japanese text in Tahoma (a title bar, a dialog) falls back to Noto Sans CJK JP, linked by
  # its file in the prefix's fonts.
  ln -sf /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc "$WINEPREFIX/drive_c/windows/Fonts/"
  for family in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Segoe UI"; do
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v "$family" \
      /t REG_MULTI_SZ /d 'NotoSansCJK-Regular.ttc,Noto Sans CJK JP' /f >/dev/null 2>&1
  done
  # The title bars wine draws name their windows in Japanese: the caption font (a LOGFONTW:
  # 11 px, bold) of Noto Sans CJK JP, since wine's links from Tahoma do not reach them.
  caption="$(/usr/bin/python3 -c 'import struct; face = "Noto Sans CJK JP".encode("utf-16-le").ljust(64, b"\0")
print((struct.pack("<5l8B", -11, 0, 0, 0, 700, 0, 0, 0, 1, 0, 0, 0, 0) + face).hex())')"
  wine reg add 'HKCU\Control Panel\Desktop\WindowMetrics' /v CaptionFont /t REG_BINARY /d "$caption" /f >/dev/null 2>&1
  # No window manager in the virtual display: wine draws the title bars and frames itself,
  # as Windows does.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -w
fi
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT

shots="$(mktemp -d)"
xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside-display "$build" "$shots" "$root/samples/catalog"
for f in "$shots"/*.png; do
  cp "$f" "$root/docs/screenshots/windows-$(basename "$f")"
  echo "docs/screenshots/windows-$(basename "$f")"
done
rm -rf "$shots"
