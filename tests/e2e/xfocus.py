"""Gives a top-level window the keyboard focus, as a window manager does with the window it
maps or the user picks: XSetInputFocus with libX11 through ctypes. The cases run without a
window manager, so a case driven by the keyboard alone starts by focusing its window."""
import ctypes
import os

from xclose import _title, _x

_x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]

_REVERT_TO_PARENT = 2
_CURRENT_TIME = 0


def focus_window(title):
    """Focuses the first mapped top-level window titled title; True when one was found."""
    display = _x.XOpenDisplay(os.environ["DISPLAY"].encode())
    if not display:
        raise RuntimeError("cannot open the display")
    try:
        root = _x.XDefaultRootWindow(display)
        utf8 = _x.XInternAtom(display, b"UTF8_STRING", 0)
        net_name = _x.XInternAtom(display, b"_NET_WM_NAME", 0)
        root_ret, parent_ret = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        n = ctypes.c_uint()
        _x.XQueryTree(display, root, ctypes.byref(root_ret), ctypes.byref(parent_ret), ctypes.byref(children),
                      ctypes.byref(n))
        found = False
        for i in range(n.value):
            if _title(display, children[i], utf8, net_name) == title:
                _x.XSetInputFocus(display, children[i], _REVERT_TO_PARENT, _CURRENT_TIME)
                found = True
                break
        if children:
            _x.XFree(children)
        _x.XSync(display, 0)
        return found
    finally:
        _x.XCloseDisplay(display)
