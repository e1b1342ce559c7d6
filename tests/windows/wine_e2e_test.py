"""The Windows program under Wine, on a private Xvfb with openbox, used as a person uses it:
typing with xdotool, pressing the buttons, reading the boxes, their fonts and the error box with
winread.exe (in the same Wine prefix), comparing the graph window's pixels with what plot/ draws,
and ending with Esci or the close box; its fonts on a scaled screen; and the test build that fails
while its main window is created. Also: the executable imports Windows' own DLLs only.

Controls are clicked at their designed places (EDIT1, a rectangle of harness.layout) and read by
their ids (ControlId.EDIT1)."""

import os
import re
import subprocess
import sys
import tempfile

from harness.case import EndToEndTest, path
from harness.italian_locale import ItalianLocale
from harness.layout import (APPLICATION_TITLE, BLUE, DESIGN, DISEGNA, EDIT1, EDIT2, GRAPH_FRAME,
                            GRAPH_TITLE, MAIN_FRAME, MAIN_TITLE, RITORNA)
from harness.wine import WinePrefix
from harness.wine_program import ERROR_BOX_CLASS, ControlId, WindowState, WineProgram
from harness.xsession import XSession, die_with_parent, stop_process, wait_for, wait_steady

ARGUMENTS = {"program": path, "startup_failure": path, "winread": path, "plot_render": path,
             "wine_prefix": path}
TOOLS = ("Xvfb", "openbox", "xdotool", "xclip", "xwd", "xwininfo", "xprop", "localedef",
         "x86_64-w64-mingw32-objdump")

# Windows' own DLLs, which every Windows PC has: the executable may import these and no others.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "comdlg32.dll",
               "advapi32.dll", "shell32.dll", "shlwapi.dll", "ole32.dll", "oleaut32.dll",
               "oleacc.dll", "uxtheme.dll", "msvcrt.dll", "imm32.dll", "version.dll",
               "dwmapi.dll", "shcore.dll", "winmm.dll", "ntdll.dll"}


def read_pam(path):
    """A PAM image with alpha as rows of (0xRRGGBB, alpha)."""
    with open(path, "rb") as f:
        data = f.read()
    header, _, body = data.partition(b"ENDHDR\n")
    info = dict(line.split(b" ", 1) for line in header.split(b"\n")[1:] if b" " in line)
    width, height = int(info[b"WIDTH"]), int(info[b"HEIGHT"])
    rows = []
    for y in range(height):
        row = body[4 * width * y:4 * width * (y + 1)]
        rows.append([(int.from_bytes(row[i:i + 3], "big"), row[i + 3])
                     for i in range(0, 4 * width, 4)])
    return rows


def designed_fonts(window, dpi):
    """The fonts, by control id, that the designed `window` ("Form1") gives its controls at `dpi`
    dots per inch, as winread writes them: the designed heights scaled, and on a scaled screen
    "Microsoft Sans Serif" for "MS Sans Serif", a bitmap face with no size that fits there."""
    fonts = {}
    for control in DESIGN[window]["controls"]:
        font = control["font"]
        face = font["face"]
        if face == "MS Sans Serif" and dpi != 96:
            face = "Microsoft Sans Serif"
        height = (font["characterHeight"] * dpi + 48) // 96  # rounded, as MulDiv rounds
        fonts[control["id"]] = (f"height=-{height} weight={700 if font['bold'] else 400} "
                                f"italic={int(font['italic'])} face={face}")
    return fonts


class Imports(EndToEndTest):
    def test_only_windows_system_dlls(self):
        dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", self.arguments.program],
                              capture_output=True,
                              text=True, check=True).stdout
        self.assertIn("(PE32+)", dump.split("\n", 5)[1] + dump)
        self.assertRegex(dump, r"Subsystem\s+00000002\s+\(Windows GUI\)")
        dlls = {name.lower() for name in re.findall(r"DLL Name: (\S+)", dump)}
        self.assertTrue(dlls, "no imports found")
        self.assertLessEqual(dlls, SYSTEM_DLLS, f"imports beyond Windows: {dlls - SYSTEM_DLLS}")


class UnderWine(EndToEndTest):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.x = XSession()
        try:
            cls.x.start_window_manager("openbox")
            cls.prefix = WinePrefix(cls.arguments.wine_prefix, cls.x.env)
            cls.prefix.ensure()
            cls.italian = ItalianLocale()
        except BaseException:
            cls.x.close()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.prefix.shut_down()
        cls.italian.close()
        cls.x.close()

    def start(self, extra_env=None):
        program = WineProgram(self.x, self.prefix, self.arguments.program, self.arguments.winread,
                              extra_env)
        self.addCleanup(program.end)
        print(f"\nstart-up under Wine: {program.startup_seconds:.2f} s", file=sys.stderr)
        return program

    # --- checks --------------------------------------------------------------------------------

    def assert_plot(self, program, graph, graph_x, L, p):
        """The graph window's client area holds, pixel for pixel, what plot/ draws for L and p and
        the main window's client size; elsewhere the window's own background and its button."""
        main = program.main()
        W, H = main.client[2:]
        width, height = graph.client[2:]
        with tempfile.TemporaryDirectory(prefix="risonanza-plot-") as folder:
            expected_path = os.path.join(folder, "plot.pam")
            subprocess.run([self.arguments.plot_render, L, p, str(W), str(H), str(width),
                            str(height), expected_path], check=True, capture_output=True)
            expected = read_pam(expected_path)

        def painted():
            image = self.x.capture(graph_x)
            return image.rows if image[98, 38] == BLUE else None

        wait_for("the plot to be painted", painted)
        shown = wait_steady("the plot to be drawn completely", lambda: self.x.capture(graph_x).rows)
        self.assertEqual((len(shown[0]), len(shown)), (width, height))
        background = shown[2][2]
        left, top, bw, bh = RITORNA
        wrong = []
        for y in range(height):
            for x in range(width):
                color, alpha = expected[y][x]
                if alpha:
                    if shown[y][x] != color:
                        wrong.append((x, y, f"{shown[y][x]:06x}", f"{color:06x}"))
                elif not (left <= x < left + bw and top <= y < top + bh):
                    if shown[y][x] != background:
                        wrong.append((x, y, f"{shown[y][x]:06x}", "background"))
        self.assertEqual(wrong[:10], [], f"{len(wrong)} pixels differ from plot/'s")

    def ritorna(self, program, graph_x):
        program.ritorna()
        self.assertFalse(self.x.is_viewable(graph_x))

    def answer_error_box(self, program, text, windows_disabled):
        box = program.error_box(APPLICATION_TITLE)
        texts = [c.text for c in box.all_controls if c.kind == "Static" and c.text]
        buttons = [c.text for c in box.all_controls if c.kind == "Button"]
        self.assertEqual((texts, buttons), ([text], ["OK"]))
        for caption in windows_disabled:
            self.assertFalse(program.read(caption).enabled, f"{caption} enabled under the box")
        # Ctrl+C copies the box as Windows does: caption, text and button, to the clipboard.
        # Wine gives a key to its foreground window, whichever of its X windows has the focus.
        wait_for("the error box to be active in front", lambda: (
            lambda b: b and b.active == b.handle and b.foreground == b.handle)(
            program.read(APPLICATION_TITLE, "#32770")))
        copied = program.copied("ctrl+c").replace("\r\n", "\n")
        self.assertIn(f"\n{APPLICATION_TITLE}\n", copied)
        self.assertIn(f"\n{text}\n", copied)
        self.x.key("Return")

        def closed():
            now = program.read(APPLICATION_TITLE, "#32770")
            return now is None or not now.visible

        wait_for("the error box to close", closed)
        for caption in windows_disabled:
            wait_for(f"{caption} to be enabled again",
                     lambda c=caption: program.read(c).enabled)

    def esci(self, program):
        """Esci ends the program with code 0, even with the graph window shown."""
        self.assertEqual(program.esci(), 0)

    def fonts_read(self, program, caption):
        """The fonts, by control id, that winread reads from the window captioned `caption`."""
        code, output = program.prefix.run(self.arguments.winread, caption, env=program.env,
                                          timeout=60)
        if code != 0:
            raise AssertionError(f"winread found no window {caption!r}")
        fonts = {}
        for line in output.decode("utf-8").splitlines():
            kind, _, rest = line.partition(" ")
            if kind == "font":
                control, _, font = rest.partition(" ")
                fonts[int(control)] = font
        return fonts

    # --- the tests -----------------------------------------------------------------------------

    def test_fonts(self):
        program = self.start()
        self.assertEqual(self.fonts_read(program, MAIN_TITLE), designed_fonts("Form1", 96))
        self.assertEqual(self.fonts_read(program, GRAPH_TITLE), designed_fonts("Form2", 96))

    def test_layout_and_fonts_at_150_percent(self):
        self.prefix.set_dpi(144)
        self.addCleanup(self.prefix.set_dpi, 96)
        program = self.start()
        scaled = tuple((v * 144 + 48) // 96 for v in MAIN_FRAME[2:])
        self.assertEqual(program.main().frame[2:], scaled)
        self.assertEqual(self.fonts_read(program, MAIN_TITLE), designed_fonts("Form1", 144))
        self.assertEqual(self.fonts_read(program, GRAPH_TITLE), designed_fonts("Form2", 144))

    def test_startup_failure(self):
        """A failure while the windows are created: the "Application Error" box names the
        failure's class, the executable's file name, where it happened and its message; OK ends
        the program with exit code 1."""
        failing = self.arguments.startup_failure
        process = subprocess.Popen(self.prefix.command(failing), env=self.prefix.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   preexec_fn=die_with_parent)
        self.addCleanup(stop_process, process, 5)

        def box():
            code, output = self.prefix.run(self.arguments.winread, "Application Error",
                                           ERROR_BOX_CLASS)
            state = WindowState(output.decode("utf-8")) if code == 0 else None
            return state if (state and state.visible and state.active == state.handle
                             and state.foreground == state.handle) else None

        shown = wait_for("the Application Error box to be active in front", box)
        texts = [c.text for c in shown.all_controls if c.kind == "Static" and c.text]
        buttons = [c.text for c in shown.all_controls if c.kind == "Button"]
        self.assertEqual((texts, buttons), (
            ["Exception EZeroDivide in module " + os.path.basename(failing) +
             " at TForm1 creation.\nFloating point division by zero."], ["OK"]))
        self.assertIsNone(process.poll(), "the program must wait for the box's answer")
        self.x.key("Return")
        self.assertEqual(process.wait(60), 1)

    def test_resonance(self):
        program = self.start()
        main = program.main()
        self.assertEqual(main.frame, MAIN_FRAME)
        self.assertEqual(main.focus_id, ControlId.EDIT1)
        boxes = (ControlId.EDIT1, ControlId.EDIT2, ControlId.EDIT3, ControlId.EDIT4)
        self.assertEqual([(main.shown(i), main.text(i)) for i in boxes],
                         [(True, ""), (True, ""), (False, ""), (True, "")])
        self.assertFalse(program.graph().visible)

        program.disegna("1", "8")
        self.assertEqual(program.results(), ("10.00", "0"))
        graph, graph_x = program.graph_in_front()
        self.assertEqual(graph.frame, GRAPH_FRAME)
        self.assert_plot(program, graph, graph_x, "1", "8")
        self.ritorna(program, graph_x)

        # Typing hides both results; Disegna from the keyboard shows them and the plot again.
        program.type_into(EDIT2, "16")
        program.wait_main("a change to hide the results", lambda s: not s.shown(ControlId.EDIT3)
                          and not s.shown(ControlId.EDIT4))
        program.disegna("0.25", "16", by_keyboard=True)
        self.assertEqual(program.results(), ("10.00", "0"))
        graph, graph_x = program.graph_in_front()
        self.assert_plot(program, graph, graph_x, "0.25", "16")

        # Esci ends the program with code 0, the graph window still shown.
        self.esci(program)

    def test_below_resonance_with_each_decimal_mark(self):
        for mark, environment, L, amplitude, phase in (
                ("point", {}, "0.5", "0.32", "-88.15"),
                ("comma", None, "0,5", "0,32", "-88,15")):
            with self.subTest(mark):
                if environment is None:
                    # Wine takes the locale from the environment: Italian, with a decimal comma.
                    environment = self.italian.environment()
                    environment.update(LC_ALL="it_IT.UTF-8", LANG="it_IT.UTF-8")
                program = self.start(environment)
                program.disegna(L, "2")
                self.assertEqual(program.results(), (amplitude, phase))
                graph, graph_x = program.graph_in_front()
                self.assert_plot(program, graph, graph_x, "0.5", "2")
                # The main window's close box ends the program with code 0.
                self.ritorna(program, graph_x)
                program.close_box(program.main_x)
                self.assertEqual(program.wait_exit(), 0)

    def test_error_boxes(self):
        program = self.start()
        # An empty L: the conversion message, nothing shown.
        program.type_into(EDIT2, "8")
        program.click_control(program.main(), DISEGNA)
        self.answer_error_box(program, "'' is not a valid floating point value.", [MAIN_TITLE])
        main = program.main()
        self.assertEqual((main.shown(ControlId.EDIT3), main.shown(ControlId.EDIT4),
                          main.text(ControlId.EDIT4)),
                         (False, False, ""))
        self.assertFalse(program.graph().visible)

        # p = 0 divides by zero; the result boxes stay hidden, the graph window unshown.
        program.disegna("1", "0")
        self.answer_error_box(program, "Floating point division by zero.", [MAIN_TITLE])
        main = program.wait_main("the main window active again", lambda s: s.active == s.handle)
        self.assertEqual((main.shown(ControlId.EDIT3), main.shown(ControlId.EDIT4)),
                         (False, False))
        self.assertFalse(program.graph().visible)

        # Every sample 0 (the sine's argument beyond its range, the phase 0): the plot's mapping
        # divides 0 by 0 after the frame and the time axis are drawn. Results and window show.
        program.disegna("6.4e-41", "1e21")
        self.answer_error_box(program, "Invalid floating point operation.",
                              [MAIN_TITLE, GRAPH_TITLE])
        self.assertEqual(program.results(), ("0.000", "0"))
        wait_for("the graph window to be active again",
                 lambda: (lambda g: g.active == g.handle)(program.graph()))
        graph_x = program.x_window(GRAPH_TITLE)
        self.assert_plot(program, program.graph(), graph_x, "6.4e-41", "1e21")

        # The graph window's close box hides it and leaves the program running.
        program.close_box(graph_x)
        program.wait_graph("the close box to hide the graph window", lambda s: not s.visible)
        self.assertIsNone(program.process.poll())
        self.assertTrue(program.main().visible)
        self.esci(program)

    def test_pasted_line_break(self):
        program = self.start()
        program.type_into(EDIT1, "1")
        # Wine's clipboard is X's: what xclip holds is pasted, and a box keeps its first line.
        self.x.set_clipboard("8\r\n2\n")
        wait_for("Wine to take in X's clipboard", lambda: program.clipboard_holds("8\r\n2\n"))
        program.click_control(program.main(), EDIT2)
        self.x.key("ctrl+a", "ctrl+v")
        program.wait_main("the paste to land", lambda s: s.text(ControlId.EDIT2) == "8")
        program.click_control(program.main(), DISEGNA)
        self.assertEqual(program.results(), ("10.00", "0"))
        self.esci(program)

    def test_minimize_and_restore(self):
        program = self.start()
        program.disegna("1", "8")
        program.results()
        _, graph_x = program.graph_in_front()
        main_x = program.main_x
        def frames():
            return self.x.frame(main_x), self.x.frame(graph_x)

        places = wait_steady("the windows to settle", frames)
        # Minimizing the main window takes both windows off the screen...
        self.x.xdotool("windowminimize", str(main_x))
        wait_for("both windows to leave the screen",
                 lambda: not self.x.is_viewable(main_x) and not self.x.is_viewable(graph_x))
        # ...and restoring the program (its task-bar entry, the application's window) brings both
        # back.
        # Wine leaves the process's id off the application's window, which has no size.
        # xdotool finds nothing when a window goes while it looks: look again.
        entry = wait_for("the program's task-bar entry",
                         lambda: program.x_windows(APPLICATION_TITLE, shown=False, own=False))
        self.assertEqual(len(entry), 1, "one task-bar entry")
        self.x.xdotool("windowactivate", str(entry[0]))
        wait_for("both windows to come back",
                 lambda: self.x.is_viewable(main_x) and self.x.is_viewable(graph_x))
        # ...at their places, the graph window no longer minimized: a window manager that
        # minimizes both together may have Wine minimize the graph window first, which then came
        # back minimized or off the screen.
        program.wait_graph("the graph window restored", lambda s: s.visible and not s.iconic)
        self.assertEqual(wait_steady("the windows to settle", frames), places)
        self.assertEqual(program.read(MAIN_TITLE).text(ControlId.EDIT3), "10.00")
        self.esci(program)

