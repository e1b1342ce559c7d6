"""The program's two windows as they are designed: their titles, their outer frames on the screen,
their controls and the plot's colors. One place for what every test and script that drives the
real program looks for."""

from harness.xsession import PATIENCE, wait_for

MAIN_TITLE = "LRC in c.a. Risonanza"
GRAPH_TITLE = "Grafico"
# The application's title, the executable's name: it captions the error boxes and names the
# task-bar entry.
APPLICATION_TITLE = "risonanza"

# Outer frames (left, top, width, height) on a screen that holds them. With no window manager
# there is no frame, and each window's client area is its designed frame.
MAIN_FRAME = (117, 534, 763, 471)
GRAPH_FRAME = (42, 525, 833, 579)

# Controls as (left, top, width, height) in their window's client area, unscrolled.
EDIT1 = (256, 216, 73, 32)  # L
EDIT2 = (376, 216, 81, 32)  # p
EDIT3 = (344, 280, 65, 32)  # amplitude
EDIT4 = (344, 328, 81, 32)  # phase delay
DISEGNA = (32, 280, 97, 33)
ESCI = (584, 368, 65, 41)
RITORNA = (16, 24, 73, 25)  # in the graph window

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
