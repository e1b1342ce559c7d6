// Activating, on X11, a window that owns the program's focused window.
#pragma once

class QWidget;

// When the program's focused window is one `window` owns (the graph window, for the main
// window), asks the window manager to activate `window`, in the name of the present moment, and
// returns true. Qt sets the keyboard focus itself then, behind the window manager's back: mutter
// 48 keeps showing the owned window as the active one while the keys go to `window`. Returns
// false elsewhere (no X11, no window manager that takes such requests, another focused window),
// where Qt's own request is the right one.
bool ActivateOwnerOnX11(QWidget* window);
