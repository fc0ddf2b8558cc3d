#!/usr/bin/env bash
# Checks the Windows download: the files it must hold, and each program started from it,
# unpacked alone into an empty folder, under a fresh wine prefix on Xvfb with Qt's windows
# platform, as a user would start it: vesk.exe and pellaro.exe must show the window with their
# title (no box in its place) and wine must report no missing DLL (an err:module line); each
# is then ended by its process id. vesk-cli.exe must print its version.
#   check_zip.sh ZIP [WITH_QT]     WITH_QT 0: the zip of vesk-cli alone
set -euo pipefail

# Second stage, run by xvfb-run below: starts the program and waits for its window.
if [ "${1:-}" = "--inside-display" ]; then
  folder="$2" program="$3" title="$4" log="$5"
  (cd "$folder" && exec wine "$program" >"$log" 2>&1) &
  pid=$!
  found=""
  names=""
  for _ in $(seq 120); do
    names=""
    for w in $(xwininfo -root -children | grep -o '^ *0x[0-9a-f]*'); do
      name="$(xprop -id "$w" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p')"
      [ -n "$name" ] && names+="$name|"
      [ "$name" = "$title" ] && found=yes
    done
    if [ -n "$found" ] || ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.5
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ -z "$found" ]; then
    echo "$program: no window titled \"$title\" (windows: ${names:-none})" >&2
    exit 1
  fi
  echo "$program: window \"$title\" shown"
  exit 0
fi

zip="$1"
with_qt="${2:-1}"
listing="$(cmake -E tar tf "$zip")"
need=(vesk-cli.exe README.md vesk-cli.txt)
if [ "$with_qt" != 0 ]; then
  need+=(vesk.exe pellaro.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll
    styles/qwindowsvistastyle.dll translations/qtbase_ja.qm qt.conf libstdc++-6.dll libgcc_s_seh-1.dll
    libwinpthread-1.dll licenses/Qt/LGPL-3.0-only.txt)
fi
for f in "${need[@]}"; do
  grep -q "/$f\$" <<<"$listing" || { echo "$zip lacks $f" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'WINEPREFIX="$work/wine" wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
folder="$(echo "$work"/unpacked/*/)"
# A fresh prefix without wine's .NET and HTML installers, only the DLL loader's errors shown,
# no DLL of the build machine on the path, Qt's own platform for Windows.
export WINEPREFIX="$work/wine" WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG="-all,err+module"
export WINEQT_QPA_PLATFORM=windows
unset WINEPATH WINEQT_QPA_FONTDIR
wineboot -i >/dev/null 2>&1

version="$(cd "$folder" && wine vesk-cli.exe --version 2>"$work/cli.log" | tr -d '\r')"
if grep -q "err:module" "$work/cli.log" || ! grep -q "[0-9]\.[0-9]" <<<"$version"; then
  echo "vesk-cli.exe from the zip: ${version:-no version}" >&2
  cat "$work/cli.log" >&2
  exit 1
fi
echo "vesk-cli.exe: $version"

if [ "$with_qt" != 0 ]; then
  titles=("vesk.exe" "Quillmoth  RizaVedav" "pellaro.exe" "VESK-DS チェックカラー変更")
  for i in 0 2; do
    program="${titles[$i]}" title="${titles[$((i + 1))]}" log="$work/${titles[$i]}.log"
    status=0
    # Each program on a display of its own, with a server of its own: a server still running
    # (from the set-up or the program before, started without a display or on another) keeps
    # the desktop it began with, and the program's windows would not reach this display.
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w
    xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside-display "$folder" "$program" "$title" "$log" || status=$?
    if grep -q "err:module" "$log"; then
      echo "$program from the zip misses a DLL:" >&2
      grep "err:module" "$log" >&2
      exit 1
    fi
    if [ "$status" != 0 ]; then cat "$log" >&2; exit 1; fi
  done
fi
