// The program's second window on Wayland.
#pragma once

class QWidget;

// On Wayland, shows `window` as a toplevel of its own rather than as a child of its parent
// widget's window: a compositor keeps a child above its parent at all times, and the graph
// window, nearly as large as the main window and placed over it, would then never let the main
// window come to the front when activated. Does nothing on other platforms.
void ShowAsOwnToplevelOnWayland(QWidget* window);
