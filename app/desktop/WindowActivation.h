// Bringing a program window to the front with the keyboard.
#pragma once

class QWidget;

// Asks the desktop to give `window` the keyboard, which brings it to the front, as
// QWidget::activateWindow does, except where Qt's request goes astray: the program asks itself on
// Wayland (WaylandActivation.h) and, for a window that owns the focused one, on X11
// (X11Activation.h).
void ActivateWindow(QWidget* window);
