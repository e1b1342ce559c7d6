// Activating a program window on Wayland.
#pragma once

class QWidget;

// On Wayland, asks the compositor itself (xdg-activation) to give `window` the keyboard, in the
// name of the user's latest press of a mouse button or a key, and returns true: Qt asks in the
// name of the latest input event, which after a click is the button's release, and GNOME's mutter
// grants nothing for a release. Returns false where the compositor lacks the protocol (weston 10)
// and on other platforms, where Qt's own request is the one to make.
bool ActivateOnWayland(QWidget* window);
