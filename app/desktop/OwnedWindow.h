// A second top-level window of the program. Like the main window it belongs to the program's
// invisible application window (on X11 the client leader, which heads the window group of every
// program window), not to the main window: the two are siblings, each comes to the front on its
// own and minimizes on its own. Only the main window has a task-bar entry.
#pragma once

class QWidget;

// Keeps `window` off the task bar and the pager. Call right before `window` is shown: the window
// manager drops these states when a window is hidden, and Qt keeps the states it finds on an
// unmapped window and adds its own.
//
// Some window managers (mutter, xfwm4) will not minimize a window kept off the task bar, which
// would then have nothing to come back from: they leave the minimize action out of the actions they
// allow it. Minimizing on its own matters more than the task bar (and GNOME's shell groups a
// program's windows under the program anyway): once a window manager has framed `window` so, the
// window is shown anew on the task bar, and from then on it is kept off the pager only.
void KeepOffTaskbarBeforeShow(QWidget* window);
