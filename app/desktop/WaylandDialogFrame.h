// A message box's frame on Wayland where Qt would draw it.
#pragma once

class QWidget;

// Where the compositor leaves the frames to its clients (GNOME's mutter, weston), Qt draws one
// with minimize and maximize buttons whatever the window, and the protocol has no way to take back
// either: mutter maximizes a box of one size by moving it to the screen's corner, weston 10 ends
// the connection when the box does not take the maximized size, and minimizes a dialog out of the
// user's reach. There `dialog` draws its own frame instead: a title bar with its caption and a
// close button, which moves the box when dragged. Does nothing where the compositor draws the
// frames (kwin) or off Wayland. Call before the dialog is first shown.
void DrawOwnFrameOnWayland(QWidget* dialog);
