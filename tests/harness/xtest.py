"""Pointer and key input through the X server's XTEST extension, in the order given.

xdotool moves the pointer by warping it, which the X server carries out as soon as it reads the
request, while the buttons it presses through XTEST wait in the server's input queue. On a loaded
machine a click followed at once by a move away could so land where the pointer went next. Here
every motion and button goes through that one queue.

As a command, on the X display that DISPLAY names:

    python3 -m harness.xtest click X Y [X2 Y2]
    python3 -m harness.xtest move X Y
    python3 -m harness.xtest key KEYSYM

clicks the left button at X, Y, then (if given) moves the pointer on to X2, Y2; or only moves the
pointer to X, Y; or presses and releases the key of an X keysym name ("space", "Return")."""

import ctypes
import os
import sys

CURRENT_SCREEN = -1
LEFT_BUTTON = 1


class Pointer:
    def __init__(self, display=None):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        name = display or os.environ.get("DISPLAY", "")
        self.display = self.x11.XOpenDisplay(name.encode())
        if not self.display:
            raise OSError(f"cannot open the X display {name!r}")

    def close(self):
        self.x11.XCloseDisplay(self.display)

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, CURRENT_SCREEN, x, y, 0)

    def button(self, pressed, button=LEFT_BUTTON):
        self.xtst.XTestFakeButtonEvent(self.display, button, int(pressed), 0)

    def key(self, name):
        """Presses and releases the key that gives the keysym `name`."""
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
        if not code:
            raise ValueError(f"no key gives {name!r}")
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.sync()

    def sync(self):
        self.x11.XSync(self.display, 0)

    def click(self, x, y, then=None, button=LEFT_BUTTON):
        self.move(x, y)
        self.button(True, button)
        self.button(False, button)
        if then is not None:
            self.move(*then)
        self.sync()


def main():
    arguments = sys.argv[1:]
    counts = {"click": (3, 5), "move": (3,), "key": (2,)}
    if not arguments or len(arguments) not in counts.get(arguments[0], ()):
        sys.exit(__doc__)
    pointer = Pointer()
    try:
        if arguments[0] == "key":
            pointer.key(arguments[1])
            return
        numbers = [int(a) for a in arguments[1:]]
        if arguments[0] == "move":
            pointer.move(*numbers)
            pointer.sync()
        else:
            pointer.click(numbers[0], numbers[1], tuple(numbers[2:]) or None)
    finally:
        pointer.close()


if __name__ == "__main__":
    main()
