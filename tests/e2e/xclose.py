"""Asks a top-level window to close, as a window manager's close button does: the
WM_DELETE_WINDOW message of the ICCCM, sent with libX11 through ctypes."""
import ctypes
import ctypes.util
import os

_x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
_x.XOpenDisplay.restype = ctypes.c_void_p
_x.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x.XDefaultRootWindow.restype = ctypes.c_ulong
_x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x.XInternAtom.restype = ctypes.c_ulong
_x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                          ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                          ctypes.POINTER(ctypes.c_uint)]
_x.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                  ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                  ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                  ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
_x.XFree.argtypes = [ctypes.c_void_p]
_x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
_x.XFlush.argtypes = [ctypes.c_void_p]
_x.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

# A window can go away between the listing and the message (a program replaces or closes
# its windows at any time). Xlib's default handler would end this process on that
# BadWindow; such a window simply gets no message.
_ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_ignore_errors = _ErrorHandler(lambda display, event: 0)
_x.XSetErrorHandler.restype = ctypes.c_void_p
_x.XSetErrorHandler.argtypes = [_ErrorHandler]
_x.XSetErrorHandler(_ignore_errors)


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


def _title(display, window, utf8, name_atom):
    kind, fmt = ctypes.c_ulong(), ctypes.c_int()
    count, after = ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.c_void_p()
    if _x.XGetWindowProperty(display, window, name_atom, 0, 1024, 0, utf8, ctypes.byref(kind), ctypes.byref(fmt),
                             ctypes.byref(count), ctypes.byref(after), ctypes.byref(data)) != 0 or not data:
        return None
    text = ctypes.string_at(data, count.value).decode("utf-8", "replace")
    _x.XFree(data)
    return text


def with_windows_titled(title, act, first_only=False):
    """Calls act(display, window) for each top-level window titled title (the first alone when
    first_only); True when one was found. Errors of a window gone meanwhile are ignored."""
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
            if _title(display, children[i], utf8, net_name) != title:
                continue
            act(display, children[i])
            found = True
            if first_only:
                break
        if children:
            _x.XFree(children)
        _x.XSync(display, 0)  # errors of this display arrive here, while the handler is ours
        return found
    finally:
        _x.XCloseDisplay(display)


def close_window(title):
    """Sends WM_DELETE_WINDOW to every top-level window titled title; True when one was found."""
    def send(display, w):
        event = _Event()
        event.client.type = 33  # ClientMessage
        event.client.window = w
        event.client.message_type = _x.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.client.format = 32
        event.client.data[0] = _x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event.client.data[1] = 0  # CurrentTime
        _x.XSendEvent(display, w, 0, 0, ctypes.byref(event))
    return with_windows_titled(title, send)
