"""A private X server, with a session bus and a window manager when a test wants a desktop, and the
tools a person's hands and eyes stand for: the mouse and keyboard (xdotool, and XTEST for clicks),
the clipboard (xclip) and the screen (xwd). Also the waits that every test of the real program
needs. Standard library only."""

import ctypes
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from harness.xtest import Pointer

PR_SET_PDEATHSIG = 1

# Seconds any wait gives the state it waits for: generous, since on a loaded machine these tests
# run fifteen times slower than alone. A wait that is met returns at once.
PATIENCE = 60.0

# Each without session management or effects where it can be told so, which a bare X server has
# no use for. kwin_x11 keeps its settings and caches under HOME, which start_window_manager gives
# it fresh.
WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "xfwm4": ["xfwm4", "--compositor=off", "--sm-client-disable"],
    "mutter": ["mutter", "--x11", "--replace", "--sm-disable"],
    "kwin_x11": ["kwin_x11", "--replace"],
}


def die_with_parent():
    # Whatever ends the test (a failure, a CTest time-out, a kill) must not leave an X server or
    # the program behind: the kernel signals them when the test process goes.
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def require_tools(*tools):
    """Ends the script with a message naming whichever of `tools` is not on the PATH."""
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        sys.exit("missing tools: " + " ".join(missing))


def wait_for(what, predicate, timeout=PATIENCE, interval=0.02):
    """Polls `predicate` until it returns something true, and returns that; fails after
    `timeout` seconds, naming `what`."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def wait_steady(what, read, pause=0.3, timeout=PATIENCE):
    """Reads until two reads `pause` seconds apart agree, and returns that value: a window
    manager may still be moving a window, or a program repainting one."""
    last = [None]

    def steady():
        now = read()
        same = now == last[0]
        last[0] = now
        if not same:
            time.sleep(pause)
        return [now] if same else None

    return wait_for(what, steady, timeout)[0]


def stop_process(process, timeout):
    """Asks `process` to end, and kills it if it has not within `timeout` seconds."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def end_program(process):
    """Kills the program if it still runs and passes on whatever it printed (XSession.launch
    keeps that in process.output_path)."""
    if process.poll() is None:
        process.kill()
    process.wait()
    try:
        with open(process.output_path, errors="replace") as printed:
            output = printed.read()
    except OSError:
        output = ""
    if output.strip():
        print(f"--- program output ---\n{output}", file=sys.stderr)


class Image:
    """A picture as rows of 0xRRGGBB integers."""

    def __init__(self, width, height, rows):
        self.width = width
        self.height = height
        self.rows = rows  # rows[y][x]

    def __getitem__(self, xy):
        x, y = xy
        return self.rows[y][x]

    def __eq__(self, other):
        return isinstance(other, Image) and self.rows == other.rows

    def write_png(self, path):
        raw = bytearray()
        for row in self.rows:
            raw += b"\0"  # no filter
            for pixel in row:
                raw += pixel.to_bytes(3, "big")

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)  # 8-bit RGB
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", header))
            out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
            out.write(chunk(b"IEND", b""))


def _parse_xwd(data):
    fields = struct.unpack(">25I", data[:100])
    (header_size, _version, pixmap_format, _depth, width, height, _xoffset, byte_order,
     _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual, red_mask, green_mask,
     blue_mask, _bits_per_rgb, _map_entries, ncolors) = fields[:20]
    # Windows come with 32 bits per pixel, the root window (the whole screen) with 24.
    if (pixmap_format, red_mask, green_mask, blue_mask) != (2, 0xFF0000, 0xFF00, 0xFF) or (
            bits_per_pixel not in (24, 32)):
        raise AssertionError("unexpected xwd image: " + repr(fields[:20]))
    start = header_size + 12 * ncolors
    order = "<" if byte_order == 0 else ">"
    rows = []
    for y in range(height):
        at = start + y * bytes_per_line
        if bits_per_pixel == 32:
            rows.append([w & 0xFFFFFF for w in struct.unpack_from(f"{order}{width}I", data, at)])
        else:
            line = data[at:at + 3 * width]
            rows.append([int.from_bytes(line[i:i + 3], "little" if order == "<" else "big")
                         for i in range(0, 3 * width, 3)])
    return Image(width, height, rows)


def held_by_another(pointer):
    """Whether another client holds the pointer grabbed, as a window manager does while it decides
    what a click on a window means (mutter 48 for every click): the click reaches the window only
    once it lets go, and keys sent meanwhile would overtake it. Asked by grabbing it for a moment
    through `pointer`'s connection."""
    x11, display = pointer.x11, pointer.display
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_uint,
                                 ctypes.c_int, ctypes.c_int, ctypes.c_ulong, ctypes.c_ulong,
                                 ctypes.c_ulong]
    x11.XUngrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    grab_mode_async, grab_success, current_time = 1, 0, 0
    status = x11.XGrabPointer(display, x11.XDefaultRootWindow(display), 0, 0, grab_mode_async,
                              grab_mode_async, 0, 0, current_time)
    if status == grab_success:
        x11.XUngrabPointer(display, current_time)
    pointer.sync()
    return status != grab_success


def _root(pointer):
    x11 = pointer.x11
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    return x11.XDefaultRootWindow(pointer.display)


def top_level_at(pointer, x, y):
    """The top-level window (a frame, under a window manager that frames) that shows at the
    screen point (x, y), asked through `pointer`'s connection; 0 for the bare root."""
    x11, root = pointer.x11, _root(pointer)
    x11.XTranslateCoordinates.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong)]
    at_x, at_y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    x11.XTranslateCoordinates(pointer.display, root, root, x, y, ctypes.byref(at_x),
                              ctypes.byref(at_y), ctypes.byref(child))
    return child.value


def top_level_of(pointer, window):
    """The top-level window that holds `window`: its frame, or itself when it has none."""
    x11, root = pointer.x11, _root(pointer)
    x11.XQueryTree.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
        ctypes.POINTER(ctypes.c_uint)]
    x11.XFree.argtypes = [ctypes.c_void_p]
    while True:
        its_root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not x11.XQueryTree(pointer.display, window, ctypes.byref(its_root),
                              ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count)):
            return None
        if children:
            x11.XFree(children)
        if parent.value in (0, root):
            return window
        window = parent.value


class _XImage(ctypes.Structure):
    """The head of Xlib's XImage, up to what screen_picture reads."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int)]


def screen_picture(pointer, width, height):
    """The bytes of what the screen shows, asked through `pointer`'s connection. Read in one
    request, unlike xwd -root, which asks window by window and fails when one goes meanwhile."""
    x11, root = pointer.x11, _root(pointer)
    x11.XGetImage.restype = ctypes.POINTER(_XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XFree.argtypes = [ctypes.c_void_p]
    all_planes, z_pixmap = ctypes.c_ulong(-1).value, 2
    image = x11.XGetImage(pointer.display, root, 0, 0, width, height, all_planes, z_pixmap)
    if not image:
        raise AssertionError("the screen could not be read")
    try:
        head = image.contents
        return ctypes.string_at(head.data, head.bytes_per_line * head.height)
    finally:
        x11.XFree(image.contents.data)
        x11.XFree(image)


class XSession:
    """Xvfb on a free display, with no window manager unless one is started, and the program
    started on it."""

    # The sessions now open, oldest first: a failing test's record shows each one's screen, its
    # windows and its outputs (harness.failure_record).
    open_sessions = []

    def __init__(self, width=1280, height=1200):
        self.tmp = tempfile.TemporaryDirectory(prefix="risonanza-x-")
        self.width, self.height = width, height
        # (name, file): what each program started here printed, and the logs of the desktop's
        # services, for a failing test's record.
        self.outputs = []
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
            preexec_fn=die_with_parent)
        os.close(write_end)
        try:
            with os.fdopen(read_end) as announced:
                number = announced.readline().strip()
            if not number:
                raise AssertionError("Xvfb did not start: " + self.server.stderr.read().decode())
        except BaseException:
            self.close()
            raise
        runtime = os.path.join(self.tmp.name, "runtime")
        os.mkdir(runtime, 0o700)
        # Nothing of the desktop this runs in: its Wayland display, its session bus.
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS")}
        self.env.update(DISPLAY=":" + number, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
        self.env.pop("QT_SCALE_FACTOR", None)
        self.clipboard_owners = []
        self.helpers = []
        XSession.open_sessions.append(self)

    def close(self):
        if self in XSession.open_sessions:
            XSession.open_sessions.remove(self)
        for helper in self.clipboard_owners + self.helpers:
            helper.kill()
            helper.wait()
        self.clipboard_owners = []
        self.helpers = []
        stop_process(self.server, 5)
        self.tmp.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- the desktop's services --------------------------------------------------------------

    def start_session_bus(self):
        """Gives the session a D-Bus session bus of its own, which every client started after
        this finds, as on a desktop: xfwm4 reads its settings through it and ends without one,
        and the accessibility bus and its registry are started on demand by D-Bus activation.
        They all end with the bus."""
        daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=self.env,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        self.helpers.append(daemon)
        address = daemon.stdout.readline().decode().strip()
        daemon.stdout.close()
        if not address:
            raise AssertionError("dbus-daemon did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        return address


    def use_private_home(self):
        """Gives every client started after this a HOME of its own, so that no setting of the
        user's desktop reaches the test; returns its configuration folder."""
        home = os.path.join(self.tmp.name, "home")
        config = os.path.join(home, ".config")
        os.makedirs(config, exist_ok=True)
        self.env.update(HOME=home, XDG_CONFIG_HOME=config,
                        XDG_CACHE_HOME=os.path.join(home, ".cache"))
        return config

    def start_window_manager(self, name):
        """Starts the window manager `name` (one of WINDOW_MANAGERS) and waits until it has
        announced itself."""
        command = WINDOW_MANAGERS[name]
        self.use_private_home()
        manager = subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        self.helpers.append(manager)

        def running():
            if manager.poll() is not None:
                raise AssertionError(f"{command[0]} ended with code {manager.returncode}")
            check = self.windows_in("-root", "_NET_SUPPORTING_WM_CHECK")
            return check and self.windows_in(str(check[0]), "_NET_SUPPORTING_WM_CHECK") == check
        wait_for(f"{command[0]} to manage the screen", running)
        return manager

    def property(self, window, name):
        """The value of the property `name` of `window` as xprop prints it, or None if unset."""
        where = ["-root"] if window == "-root" else ["-id", str(window)]
        text = self.run("xprop", *where, name, check=False)
        head, sep, value = text.partition("=")
        if not sep:
            head, sep, value = text.partition(":")
            value = value.strip()
            return None if value in ("not found.", "no such atom on any window.") else value
        return value.strip()

    def windows_in(self, window, name):
        """The windows a WINDOW-typed property lists, in order ([] if unset)."""
        value = self.property(window, name) or ""
        return [int(w.strip().rsplit(" ", 1)[-1], 16) for w in value.split(",")
                if "0x" in w and int(w.strip().rsplit(" ", 1)[-1], 16)]

    def atoms_in(self, window, name):
        value = self.property(window, name) or ""
        return {a.strip() for a in value.split(",") if a.strip()}

    def numbers_in(self, window, name):
        value = self.property(window, name) or ""
        return [int(n) for n in value.split(",") if n.strip()]

    def icon_sizes(self, window):
        """The (width, height) of each image the window's _NET_WM_ICON holds, smallest first. Read
        whole: xprop would read only its first 4000 bytes."""
        text = self.run("xprop", "-len", str(1 << 24), "-id", str(window), "_NET_WM_ICON",
                        check=False)
        return sorted((int(w), int(h)) for w, h in re.findall(r"Icon \((\d+) x (\d+)\)", text))

    def wm_state(self, window):
        """"Normal", "Iconic" or "Withdrawn" from WM_STATE; None when the window manager has
        not set it."""
        text = self.run("xprop", "-id", str(window), "WM_STATE", check=False)
        for line in text.splitlines():
            key, _, value = line.strip().partition(":")
            if key == "window state":
                return value.strip()
        return None

    def active_window(self):
        active = self.windows_in("-root", "_NET_ACTIVE_WINDOW")
        return active[0] if active else None

    def frame(self, window):
        """The outer place and size of `window`'s frame: its client area grown by the
        _NET_FRAME_EXTENTS (left, right, top, bottom) that the window manager announces."""
        left, right, top, bottom = self.numbers_in(window, "_NET_FRAME_EXTENTS")
        x, y, width, height = self.geometry(window)
        return x - left, y - top, width + left + right, height + top + bottom

    def screenshot(self, path):
        """Writes the whole screen to `path` as a PNG."""
        data = subprocess.run(["xwd", "-silent", "-root"], env=self.env, capture_output=True,
                              check=True, timeout=PATIENCE).stdout
        _parse_xwd(data).write_png(path)

    def window_list(self):
        """Every window on the screen, as a text: the active one, the one with the focus, and
        the tree of windows with their names, places and sizes."""
        return (f"active window: {self.property('-root', '_NET_ACTIVE_WINDOW')}\n"
                f"focus: {self.run('xdotool', 'getwindowfocus', check=False).strip()}\n"
                + self.run("xwininfo", "-root", "-tree"))

    # --- the program -------------------------------------------------------------------------

    def start(self, program, extra_env=None):
        env = dict(self.env)
        env.update(extra_env or {})
        return self.launch([program], env)

    def launch(self, command, env, name=None):
        """Starts `command` with `env`. What it prints goes to a file, process.output_path, that
        end_program passes on and a failing test's record keeps: a file, not a pipe, which
        nobody would read while the program runs (and which programs it starts could keep
        open after it ends)."""
        name = name or os.path.basename(command[0])
        path = os.path.join(self.tmp.name, f"output-{len(self.outputs)}-{name}.txt")
        with open(path, "wb") as output:
            process = subprocess.Popen(command, env=env, stdout=output,
                                       stderr=subprocess.STDOUT, preexec_fn=die_with_parent)
        process.output_path = path
        self.outputs.append((f"{name}-{process.pid}-output", path))
        return process

    # --- the tools ---------------------------------------------------------------------------

    def run(self, *command, check=True):
        result = subprocess.run(command, env=self.env, capture_output=True, timeout=PATIENCE)
        if check and result.returncode != 0:
            raise AssertionError(f"{' '.join(command)} failed: {result.stderr.decode()}")
        return result.stdout.decode()

    def xdotool(self, *args):
        return self.run("xdotool", *args)

    def click(self, x, y, button=1, passed_on=True):
        """Moves the pointer there and clicks, through the X server's input queue in order (see
        harness.xtest): a later move cannot overtake the click. Returns once the window manager,
        if it took the click, has passed it on, so that keys typed next come after it. A click
        that may open a menu (a random one) keeps the pointer held: passed_on=False returns at
        once."""
        pointer = Pointer(self.env["DISPLAY"])
        try:
            pointer.click(x, y, button=button)
            if passed_on:
                wait_for("the window manager to pass the click on",
                         lambda: not held_by_another(pointer))
        finally:
            pointer.close()

    def wait_shown_at(self, window, x, y):
        """Waits until `window` is what shows at the screen point (x, y), as a person looks
        before clicking: a window just hidden or minimized can leave its frame there a moment
        longer (mutter 48 draws frames in a process of their own), and it would take the click."""
        pointer = Pointer(self.env["DISPLAY"])
        try:
            top_level = top_level_of(pointer, window)
            wait_for(f"window {window} to show at {x}, {y}",
                     lambda: top_level_at(pointer, x, y) == top_level)
        finally:
            pointer.close()

    def pointer_held(self):
        """Whether another client holds the pointer grabbed now: a window manager deciding what
        a click means, or an open menu."""
        pointer = Pointer(self.env["DISPLAY"])
        try:
            return held_by_another(pointer)
        finally:
            pointer.close()

    def wait_pointer_free(self, what="the window manager to let go of the pointer"):
        """Waits until no other client holds the pointer grabbed. A window manager may take a
        click only some time after it came, and keep the pointer after it has acted on it: xfwm4
        activates a window clicked on its frame, then holds the pointer for its double-click
        time and takes a click that comes meanwhile as that one's second."""
        pointer = Pointer(self.env["DISPLAY"])
        try:
            wait_for(what, lambda: not held_by_another(pointer))
        finally:
            pointer.close()

    def type(self, text):
        self.xdotool("type", "--delay", "10", text)

    def key(self, *keys):
        self.xdotool("key", "--delay", "10", *keys)

    def windows(self, pid):
        """The program's top-level windows as {id: name}, mapped or not."""
        ids = self.run("xdotool", "search", "--pid", str(pid), check=False).split()
        return {int(w): self.run("xdotool", "getwindowname", w, check=False).rstrip("\n")
                for w in ids}

    def window_named(self, pid, name, timeout=PATIENCE):
        def find():
            for window, title in self.windows(pid).items():
                if title == name and self.is_viewable(window):
                    return window
            return None
        return wait_for(f"a shown window named {name!r}", find, timeout)

    def info(self, window):
        """Map state and geometry (absolute x, y, width, height) as xwininfo reports them."""
        text = self.run("xwininfo", "-id", str(window), check=False)
        found = {}
        for line in text.splitlines():
            key, _, value = line.strip().partition(":")
            found[key] = value.strip()
        return found

    def is_viewable(self, window):
        return self.info(window).get("Map State") == "IsViewable"

    def geometry(self, window):
        i = self.info(window)
        return (int(i["Absolute upper-left X"]), int(i["Absolute upper-left Y"]),
                int(i["Width"]), int(i["Height"]))

    def focus(self):
        out = self.run("xdotool", "getwindowfocus", check=False).strip()
        return int(out) if out.isdigit() else None

    def set_clipboard(self, text):
        # xclip keeps serving the text until another client takes the clipboard over.
        self.clipboard_owners = [o for o in self.clipboard_owners if o.poll() is None]
        owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                                 env=self.env, stdin=subprocess.PIPE,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                 preexec_fn=die_with_parent)
        owner.stdin.write(text.encode())
        owner.stdin.close()
        self.clipboard_owners.append(owner)
        wait_for("xclip to own the clipboard", lambda: self.clipboard() == text)

    def clipboard(self):
        result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env,
                                capture_output=True, timeout=PATIENCE)
        return result.stdout.decode() if result.returncode == 0 else None

    def copied(self, *keys, timeout=PATIENCE):
        """Presses `keys` (a copy) and returns what lands on the clipboard within `timeout`
        seconds."""
        sentinel = f"<nothing copied {time.monotonic_ns()}>"
        self.set_clipboard(sentinel)
        self.key(*keys)

        def landed():
            text = self.clipboard()
            return [text] if text is not None and text != sentinel else None

        return wait_for(f"{'+'.join(keys)} to copy", landed, timeout)[0]

    def wait_screen_still(self):
        """Waits until the screen stops changing, as a person waits for a window to finish
        shrinking away or growing back: a window manager that animates it (mutter) matches a
        click against the window as drawn, and a click on a window still growing lands on
        nothing and is lost."""
        pointer = Pointer(self.env["DISPLAY"])
        try:
            wait_steady("the screen to stand still",
                        lambda: screen_picture(pointer, self.width, self.height))
        finally:
            pointer.close()

    def capture(self, window):
        data = subprocess.run(["xwd", "-silent", "-id", str(window)], env=self.env,
                              capture_output=True, check=True, timeout=PATIENCE).stdout
        return _parse_xwd(data)
