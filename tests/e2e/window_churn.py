"""Windows for window_lookup_e2e.sh: a window named STEADY shown from the start, a window named
LATE shown 1 s after the process is sent SIGUSR1 (both 400 x 300), and meanwhile, until the process is ended, windows in
the steady one that come and go as a window manager's frames do (one with 40 small windows in
it, mapped and destroyed at once, over and over; inside a client window, no window manager
takes part). Prints the steady window's id once it is shown.

  window_churn.py STEADY LATE
"""
import ctypes
import signal
import sys
import time

import x_windows


def library():
    x = x_windows._library()
    x.XCreateSimpleWindow.restype = ctypes.c_ulong
    x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 4 + [
        ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    for name in ("XMapWindow", "XMapSubwindows", "XDestroyWindow"):
        getattr(x, name).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XStoreName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    return x


def named_window(x, connection, name, left):
    window = x.XCreateSimpleWindow(connection.display, connection.root, left, 100, 400, 300, 0,
                                   0, 0xffffff)
    x.XStoreName(connection.display, window, name.encode())
    x.XMapWindow(connection.display, window)
    x.XSync(connection.display, 0)
    return window


def main(steady, late):
    x = library()
    with x_windows.Connection() as connection:
        shown = named_window(x, connection, steady, 100)
        while x_windows.named(connection, f"^{steady}$") == []:
            time.sleep(0.05)  # a window manager maps it once it has framed it
        print(shown, flush=True)
        late_at = None

        def show_late(*_):
            nonlocal late_at
            late_at = time.monotonic() + 1
        signal.signal(signal.SIGUSR1, show_late)
        while True:
            if late_at is not None and time.monotonic() > late_at:
                named_window(x, connection, late, 700)
                late_at = float("inf")
            frame = x.XCreateSimpleWindow(connection.display, shown, 0, 0, 200, 100, 0, 0, 0)
            for i in range(40):
                x.XCreateSimpleWindow(connection.display, frame, i * 5, 0, 4, 4, 0, 0, 0)
            x.XMapSubwindows(connection.display, frame)
            x.XMapWindow(connection.display, frame)
            x.XFlush(connection.display)
            time.sleep(0.002)
            x.XDestroyWindow(connection.display, frame)
            x.XFlush(connection.display)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
