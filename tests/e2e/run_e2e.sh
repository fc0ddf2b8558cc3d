#!/usr/bin/env bash
# Runs one end-to-end case: a virtual X display (Xvfb), a D-Bus session with the
# accessibility bus, and the case from e2e.py driving the built programs through the
# accessibility tree (AT-SPI), as a user or a screen reader would.
#   run_e2e.sh BUILD_DIR CASE
# VESK_E2E_DISPLAY=N uses display :N; otherwise Xvfb picks a free one.
# -noreset: by default the server resets whenever its last client disconnects, and refuses
# connections meanwhile; a program started just after another one ended (or after the probe
# below) then fails with "could not connect to display".
set -euo pipefail
build="$1"
case_name="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tmp="$(mktemp -d)"
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT

if [ -n "${VESK_E2E_DISPLAY:-}" ]; then
  display="${VESK_E2E_DISPLAY}"
  Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -noreset >"$tmp/xvfb.log" 2>&1 &
  xvfb=$!
else
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 300); do [ -s "$tmp/display" ] && break; sleep 0.1; done
  display="$(tr -d '\n' <"$tmp/display")"
fi
for _ in $(seq 300); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
[ -e "/tmp/.X11-unix/X$display" ] || { echo "Xvfb did not start"; cat "$tmp/xvfb.log"; exit 1; }
# The socket can be there before the server takes clients: wait until a client connects.
answers() {
  /usr/bin/python3 -c 'import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
d = x.XOpenDisplay(sys.argv[1].encode())
x.XCloseDisplay(ctypes.c_void_p(d)) if d else None
sys.exit(0 if d else 1)' ":$display" 2>/dev/null
}
for _ in $(seq 100); do answers && break; sleep 0.1; done
answers || { echo "Xvfb takes no clients on :$display"; cat "$tmp/xvfb.log"; exit 1; }

mkdir -p "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
export DISPLAY=":$display" HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0 GTK_MODULES=""
export VESK_E2E_BUILD="$build" VESK_E2E_TMP="$tmp/work"
mkdir -p "$tmp/work"
exec 3>&-
if [ -n "${VESK_E2E_SCRIPT:-}" ]; then
  dbus-run-session -- /usr/bin/python3 "$VESK_E2E_SCRIPT"
else
  dbus-run-session -- /usr/bin/python3 "$here/e2e.py" "$case_name"
fi
