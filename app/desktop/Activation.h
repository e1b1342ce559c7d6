// Which program window is active, or about to be. The desktop activates a window some time after
// the program asks, and some window managers first hand the activation to a window of their own
// choice; the program's windows and the error box keep track of both here.
#pragma once

class QWidget;

namespace activation {

// Called right after `window` has asked to be activated: until the desktop activates one of the
// program's windows, it counts as the active one.
void NoteBroughtToFront(QWidget* window);

// Called when the desktop has activated `window`. If it chose another window than the one
// GiveBack asked for, that one is asked for once more.
void NoteActivated(QWidget* window);

// Called as each event handler starts: requests of earlier handlers are the desktop's business
// by now.
void HandlerStarts();

// The program window that is active, or about to be: a window the running event handler has
// brought to the front counts as active even before the desktop has activated it.
QWidget* ActiveWindow();

// The program window activated last, or asked to be: it stays so while windows of other programs
// are active, or none is.
QWidget* LastActiveWindow();

// Activates `window` again once a dialog box has closed. Some window managers first hand the
// activation to a window of their own choice, even after the program's request: the first time
// they activate another program window before the user has pressed a key or a mouse button,
// `window` is asked for once more.
void GiveBack(QWidget* window);

} // namespace activation
