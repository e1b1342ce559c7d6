// Bringing a program window to the front with the keyboard.
#pragma once

class QWidget;

// Asks the desktop to give `window` the keyboard, which brings it to the front, as
// QWidget::activateWindow does. On Wayland the program asks
// the compositor itself (xdg-activation), in the name of the user's latest press of a mouse
// button or a key: Qt asks in the name of the latest input event, which after a click is the
// button's release, and GNOME's mutter grants nothing for a release. Qt's own request where the
// compositor lacks the protocol (weston 10, which then activates nothing) and on other platforms.
void ActivateWindow(QWidget* window);
