"""Gives a top-level window the keyboard focus, as a window manager does with the window it
maps or the user picks: XSetInputFocus with libX11 through ctypes. The cases run without a
window manager, so a case driven by the keyboard alone starts by focusing its window."""
import ctypes

from xclose import _x, with_windows_titled

_x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]

_REVERT_TO_PARENT = 2
_CURRENT_TIME = 0


def focus_window(title):
    """Focuses the first mapped top-level window titled title; True when one was found."""
    return with_windows_titled(title, lambda display, w: _x.XSetInputFocus(display, w, _REVERT_TO_PARENT, _CURRENT_TIME),
                               first_only=True)
