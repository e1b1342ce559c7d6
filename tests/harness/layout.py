"""The program's two windows as they are designed: their titles, their outer frames on the screen,
their controls, read from the layout files by resources/design.py, and the plot's colors. One
place for what every test and script that drives the real program looks for."""

import importlib.util
import os

from harness.xsession import PATIENCE, wait_for


def _load_design():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir,
                        "resources", "design.py")
    spec = importlib.util.spec_from_file_location("design", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.load()


# The windows by name ("Form1", "Form2"), as resources/design.py gives them.
DESIGN = _load_design()
_MAIN, _GRAPH = DESIGN["Form1"], DESIGN["Form2"]
_MAIN_CONTROLS = {control["name"]: control for control in _MAIN["controls"]}
_GRAPH_CONTROLS = {control["name"]: control for control in _GRAPH["controls"]}

MAIN_TITLE = _MAIN["caption"]
GRAPH_TITLE = _GRAPH["caption"]
# The application's title, the executable's name: it captions the error boxes and names the
# task-bar entry.
APPLICATION_TITLE = "risonanza"

# Outer frames (left, top, width, height) on a screen that holds them. With no window manager
# there is no frame, and each window's client area is its designed frame.
MAIN_FRAME = tuple(_MAIN["frame"])
GRAPH_FRAME = tuple(_GRAPH["frame"])

# Controls as (left, top, width, height) in their window's client area, unscrolled.
EDIT1 = tuple(_MAIN_CONTROLS["Edit1"]["rect"])  # L
EDIT2 = tuple(_MAIN_CONTROLS["Edit2"]["rect"])  # p
EDIT3 = tuple(_MAIN_CONTROLS["Edit3"]["rect"])  # amplitude
EDIT4 = tuple(_MAIN_CONTROLS["Edit4"]["rect"])  # phase delay
DISEGNA = tuple(_MAIN_CONTROLS["Button1"]["rect"])
ESCI = tuple(_MAIN_CONTROLS["Button2"]["rect"])
RITORNA = tuple(_GRAPH_CONTROLS["Button1"]["rect"])  # in the graph window

# The controls' ids by name, as the Windows program gives them (GetDlgCtrlID).
MAIN_IDS = {name: control["id"] for name, control in _MAIN_CONTROLS.items()}
GRAPH_IDS = {name: control["id"] for name, control in _GRAPH_CONTROLS.items()}

# The plot's colors, as the plot's drawing rules name them (not the windows' design).
WHITE, BLUE, NAVY, RED = 0xFFFFFF, 0x0000FF, 0x000080, 0xFF0000

# The plot box's blue frame starts here in the graph window's client area, at 100 %.
PLOT_CORNER = (98, 38)


def centre(origin, control):
    """The screen point at the middle of `control` in a window whose client area starts at
    `origin` (a geometry's first two numbers are enough)."""
    x, y = origin[:2]
    left, top, width, height = control
    return x + left + width // 2, y + top + height // 2


def plot_corner(percent=100):
    """The plot frame's corner in device pixels at a scale of `percent`."""
    return tuple((v * percent + 50) // 100 for v in PLOT_CORNER)


def painted_plot(x, graph, percent=100, timeout=PATIENCE):
    """The graph window's picture once its plot is painted: the plot comes after the window is
    mapped, so this looks until the frame's corner is blue."""
    corner = plot_corner(percent)

    def painted():
        image = x.capture(graph)
        return image if image[corner] == BLUE else None

    return wait_for(f"the plot to be painted in window {graph}", painted, timeout)
