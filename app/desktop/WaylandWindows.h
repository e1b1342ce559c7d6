// The program's second window and its error box on Wayland.
#pragma once

class QWidget;

// Whether the program runs as a Wayland client.
bool OnWayland();

// On Wayland, shows `window` as a toplevel of its own rather than as a child of its parent
// widget's window: a compositor keeps a child above its parent at all times, and the graph
// window, nearly as large as the main window and placed over it, would then never let the main
// window come to the front when activated. Does nothing on other platforms.
void ShowAsOwnToplevelOnWayland(QWidget* window);

// The parent a dialog shown while `active` is the active program window takes: on Wayland
// `active` itself, since a compositor keeps a dialog above its parent window only, and one without
// a parent goes under any window clicked. Elsewhere none: on X11 a dialog with no parent belongs
// to the whole window group and stays above every program window.
QWidget* DialogParent(QWidget* active);
