// A second top-level window that belongs to the program's main window: on the desktop it has no
// task-bar entry of its own and goes and comes back with its owner.
#pragma once

class QWidget;

// Marks the native window of `window` as owned by `owner`'s, when the desktop has such a notion.
// Call right after `window` has been shown: on X11 Qt writes WM_TRANSIENT_FOR only for dialogs
// and tool windows, and removes it from every other window each time it is shown, so the owner
// is written afresh after each show.
void MarkOwnedAfterShow(QWidget* window, QWidget* owner);

// Keeps `window` out of the task bar. Call right before `window` is shown: Qt keeps the states it
// finds on an unmapped window and adds its own.
void MarkSkipTaskbarBeforeShow(QWidget* window);
