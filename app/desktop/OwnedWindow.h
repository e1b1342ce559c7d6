// A second top-level window of the program. Like the main window it belongs to the program's
// invisible application window (on X11 the client leader, which heads the window group of every
// program window), not to the main window: the two are siblings, each comes to the front on its
// own and minimizes on its own. Only the main window has a task-bar entry.
#pragma once

class QWidget;

// Keeps `window` off the task bar and the pager. Call right before `window` is shown: the window
// manager drops these states when a window is hidden, and Qt keeps the states it finds on an
// unmapped window and adds its own.
void KeepOffTaskbarBeforeShow(QWidget* window);
