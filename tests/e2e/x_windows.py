"""The X server's windows as the end-to-end scripts find them, read through one connection that
outlives windows going while they are read.

  named PATTERN [popups]   the ids of the shown windows whose name matches PATTERN (a regular
                           expression, case ignored), one a line, each level of the window tree
                           before the level below it (a window manager's frame before the client
                           window in it); override-redirect windows (tooltips, menus, lists) only
                           with "popups". None shown is an empty answer and status 0.
  title PATTERN            the name of the last of those windows (nothing when none is shown)

Windows come and go all the time (openbox destroys a dialog's frame, some 80 windows, when the
dialog goes; the toolkit a tooltip's window half a second after it hid): one that went between
the listing of its parent's children and the reading of its state gave an X error, on which
Xlib's default handler ends the process. xdotool's search ended so, having found nothing, while
the dialog looked for was shown and had the focus; the more often the busier the machine, as a
search then takes longer. Here such an error only means "gone".
"""
import ctypes
import functools
import re
import sys

IS_VIEWABLE = 2


class Attributes(ctypes.Structure):
    """XWindowAttributes."""
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("c_class", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


_ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# Every X error a request of this process gets is taken as "that window is gone": the request
# then reads as failed (no attributes, no property, no children).
_ignore_error = _ErrorHandler(lambda display, event: 0)


@functools.lru_cache(maxsize=None)
def _library():
    """Xlib with the signatures used here, its error handler replaced once for the process."""
    x = ctypes.CDLL("libX11.so.6")
    x.XSetErrorHandler.restype = ctypes.c_void_p
    x.XSetErrorHandler.argtypes = [_ErrorHandler]
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XGetWindowProperty.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
        ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    x.XQueryTree.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
        ctypes.POINTER(ctypes.c_uint)]
    x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                       ctypes.POINTER(Attributes)]
    x.XTranslateCoordinates.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
        ctypes.POINTER(ctypes.c_ulong)]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x.XSetErrorHandler(_ignore_error)
    return x


class Connection:
    """One connection to the X server; a window gone meanwhile reads as None or no items."""

    def __init__(self):
        self.x = _library()
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("no display")
        self.root = self.x.XDefaultRootWindow(self.display)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.x.XCloseDisplay(self.display)

    def prop(self, window, name):
        """The property's items (32-bit ones as numbers, 8-bit ones as bytes), or None."""
        x = self.x
        kind, fmt = ctypes.c_ulong(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        if x.XGetWindowProperty(self.display, window, x.XInternAtom(self.display, name, 0), 0,
                                4096, 0, 0, ctypes.byref(kind), ctypes.byref(fmt),
                                ctypes.byref(count), ctypes.byref(after),
                                ctypes.byref(data)) != 0 or not data:
            return None
        if fmt.value == 32:
            items = list(ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:count.value])
        else:
            items = ctypes.string_at(data, count.value)
        self.x.XFree(data)
        return items

    def children(self, window):
        """The window's children from the bottom of its stack up ([] for a window gone)."""
        parent, children, n = ctypes.c_ulong(), ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.display, window, ctypes.byref(ctypes.c_ulong()),
                                 ctypes.byref(parent), ctypes.byref(children), ctypes.byref(n)):
            return []
        ids = list(children[:n.value])
        if children:
            self.x.XFree(children)
        return ids

    def attributes(self, window):
        a = Attributes()
        return a if self.x.XGetWindowAttributes(self.display, window, ctypes.byref(a)) else None

    def name(self, window):
        """The window's name (_NET_WM_NAME, else WM_NAME), or None."""
        name = self.prop(window, b"_NET_WM_NAME")
        if name is not None:
            return name.decode("utf-8", "replace")
        name = self.prop(window, b"WM_NAME")
        return None if name is None else name.decode("latin-1")

    def origin(self, window):
        """The window's top left corner on the screen."""
        sx, sy, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        self.x.XTranslateCoordinates(self.display, window, self.root, 0, 0, ctypes.byref(sx),
                                     ctypes.byref(sy), ctypes.byref(child))
        return sx.value, sy.value


def named(connection, pattern, popups=False):
    """The shown windows whose name matches, each level of the tree before the one below it."""
    matches = re.compile(pattern, re.IGNORECASE).search
    found = []

    def walk(window):
        shown = []
        for child in connection.children(window):
            a = connection.attributes(child)
            if a is None or a.map_state != IS_VIEWABLE:
                continue  # gone, or not shown (nor is anything in it)
            shown.append(child)
            if a.override_redirect and not popups:
                continue
            name = connection.name(child)
            if name is not None and matches(name):
                found.append(child)
        for child in shown:
            walk(child)

    walk(connection.root)
    return found


def main(argv):
    if len(argv) >= 3 and argv[1] in ("named", "title"):
        with Connection() as connection:
            found = named(connection, argv[2], argv[3:] == ["popups"])
            if argv[1] == "named":
                for window in found:
                    print(window)
            elif found:
                print(connection.name(found[-1]) or "")
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
