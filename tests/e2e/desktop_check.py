"""Picture checks of desktop_e2e.sh, on screenshots and a window's place x y w h on them, and
the flyout's steps that the walks take through one connection to the X server.

  white PICTURE X Y W H     the start dialog is seen: its white area covers a good part of it
  flyout PICTURE X Y W H    the flyout is seen and nothing covers it: its button-face fill shows
                            all over and no dark block (a tooltip) lies on it
  same FIRST SECOND X Y X2 Y2 W H
                            the window's client area at X Y in the first picture shows the same
                            as at X2 Y2 in the second (a dialog laid out at its first opening as
                            at its second, wherever the window manager placed each)
  shown-flyout TOP          prints "id x y w h" of the shown flyout (a shown client window
                            without a name, of a flyout's size, below TOP on the screen); fails
                            when none shows
  leave-flyout TOP X Y      moves the pointer to X Y at once and prints the milliseconds until
                            the flyout has hidden; fails when it still shows after 5 s
  open-flyout TOP LX X Y    clicks where the pointer rests (on the launcher whose middle is at
                            LX on the screen), and once that launcher's flyout shows, carries the
                            pointer from there to X Y in six steps 30 ms apart, as a person who
                            sees it come; prints the flyout's "id x y w h"; fails when it has not
                            shown after 20 s
"""
import ctypes
import sys
import time

import x_windows


def picture(path):
    """The picture as RGB. The imaging library is loaded only for the picture checks: the
    flyout's checks answer sooner without it."""
    from PIL import Image
    return Image.open(path).convert("RGB")


def region(path, x, y, w, h):
    im = picture(path)
    return im, [(px, py) for py in range(y, y + h) for px in range(x, x + w)
                if 0 <= px < im.width and 0 <= py < im.height]


def dark_block(im, x, y, w, h, size=(24, 12)):
    """The first block of size whose pixels are all dark (a tooltip's background), or None."""
    bw, bh = size
    for by in range(y, y + h - bh, 4):
        for bx in range(x, x + w - bw, 4):
            if all(max(im.getpixel((bx + i, by + j))) < 80
                   for j in range(0, bh, 3) for i in range(0, bw, 3)):
                return bx, by
    return None


def shown_flyout(top):
    """The shown flyout as (id, x, y, w, h) from one connection to the X server (a script's
    separate calls per window take longer than a flyout stays open), or None."""
    try:
        connection = x_windows.Connection()
    except RuntimeError:
        return None
    with connection:
        ids = connection.prop(connection.root, b"_NET_CLIENT_LIST_STACKING")
        if not ids:
            ids = connection.children(connection.root)
        for window in reversed(ids):  # the top first
            a = connection.attributes(window)
            if a is None or a.map_state != x_windows.IS_VIEWABLE:
                continue
            if connection.name(window):
                continue  # named (an empty name is none)
            sx, sy = connection.origin(window)
            if 100 < a.width < 400 and 100 < a.height < 500 and sy > top:
                return window, sx, sy, a.width, a.height
        return None


class Pointer:
    """The pointer and the first button driven through one connection to the X server (XTest),
    for steps that must follow each other sooner than a script can start a program for each."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XQueryPointer.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_uint)]
        self.xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                    ctypes.c_int, ctypes.c_ulong]
        self.xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                    ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("no display")

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.x11.XCloseDisplay(self.display)

    def where(self):
        """The pointer's place on the screen (x, y)."""
        root, child = ctypes.c_ulong(), ctypes.c_ulong()
        rx, ry, wx, wy, mask = (ctypes.c_int(), ctypes.c_int(), ctypes.c_int(), ctypes.c_int(),
                                ctypes.c_uint())
        self.x11.XQueryPointer(self.display, self.x11.XDefaultRootWindow(self.display),
                               ctypes.byref(root), ctypes.byref(child), ctypes.byref(rx),
                               ctypes.byref(ry), ctypes.byref(wx), ctypes.byref(wy),
                               ctypes.byref(mask))
        return rx.value, ry.value

    def move(self, x, y):
        self.xtest.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XFlush(self.display)

    def click(self):
        for pressed in (1, 0):
            self.xtest.XTestFakeButtonEvent(self.display, 1, pressed, 0)
        self.x11.XFlush(self.display)

    def glide(self, x, y, steps=6, pause=0.03):
        """From where the pointer is to (x, y) in steps, each seen by the windows crossed."""
        x0, y0 = self.where()
        for i in range(1, steps + 1):
            self.move(x0 + (x - x0) * i // steps, y0 + (y - y0) * i // steps)
            time.sleep(pause)


def open_flyout(top, launcher, x, y, bound=20):
    """A click on the launcher under the pointer, then, once its flyout shows, the pointer onto
    it at a person's pace: the flyout's (id, x, y, w, h), or None when it did not show. A
    flyout left without the pointer hides 2 s after it showed, which a loaded machine could
    spend on starting one program after another between the sight and the move. A flyout of
    another launcher still shown means the click has not been taken yet (opening a flyout hides
    the others); a launcher is 44 px wide and its flyout's left edge is its own."""
    with Pointer() as pointer:
        pointer.click()
        start = time.monotonic()
        while True:
            found = shown_flyout(top)
            if found is not None and launcher - 44 < found[1] <= launcher:
                pointer.glide(x, y)
                return found
            if time.monotonic() - start > bound:
                return None
            time.sleep(0.02)


def main(argv):
    mode = argv[1]
    if mode == "white":
        path, (x, y, w, h) = argv[2], map(int, argv[3:7])
        im, points = region(path, x, y, w, h)
        white = sum(1 for p in points[::7] if im.getpixel(p) == (255, 255, 255))
        share = white / max(1, len(points[::7]))
        print(f"start dialog: {share:.0%} of its place white")
        return 0 if share > 0.4 else 1
    if mode == "flyout":
        path, (x, y, w, h) = argv[2], map(int, argv[3:7])
        im, points = region(path, x, y, w, h)
        # The fill: the colour of the flyout's inside just within its bevels.
        face = im.getpixel((x + 4, y + h // 2))
        same = sum(1 for p in points[::5]
                   if max(abs(a - b) for a, b in zip(im.getpixel(p), face)) <= 6)
        share = same / max(1, len(points[::5]))
        block = dark_block(im, x + 3, y + 3, w - 6, h - 6)
        print(f"flyout: fill {face} on {share:.0%} of it, dark block at {block}")
        return 0 if share > 0.35 and block is None else 1
    if mode == "same":
        first, second, (x, y, x2, y2, w, h) = argv[2], argv[3], map(int, argv[4:10])
        a, points = region(first, x, y, w, h)
        b = picture(second)
        points = [(px, py) for px, py in points
                  if 0 <= px - x + x2 < b.width and 0 <= py - y + y2 < b.height]
        differ = sum(1 for px, py in points[::3]
                     if max(abs(p1 - p2) for p1, p2 in zip(a.getpixel((px, py)),
                                                           b.getpixel((px - x + x2, py - y + y2))))
                     > 40)
        share = differ / max(1, len(points[::3]))
        print(f"dialog: {share:.1%} of its place differs between the two openings")
        return 0 if share < 0.03 else 1
    if mode == "leave-flyout":
        top, x, y = map(int, argv[2:5])
        with Pointer() as pointer:
            pointer.move(x, y)
        left = time.monotonic()
        while shown_flyout(top) is not None:
            if time.monotonic() - left > 5:
                return 1
            time.sleep(0.02)
        print(round((time.monotonic() - left) * 1000))
        return 0
    if mode == "open-flyout":
        top, launcher, x, y = map(int, argv[2:6])
        found = open_flyout(top, launcher, x, y)
        if found is None:
            return 1
        print(*found)
        return 0
    if mode == "shown-flyout":
        found = shown_flyout(int(argv[2]))
        if found is None:
            return 1
        print(*found)
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
