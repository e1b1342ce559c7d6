// The program's windows ask for no attention while the program has the focus.
//
// A window manager marks a window as demanding attention when it will not give it the focus:
// mutter does so for a window shown behind the focused one, as the graph window is when the
// program is restored under the error box. The user is in the program already, so the mark (which
// GNOME's shell turns into a "... is ready" notification, and which stays until the window gets
// the focus) only misleads.
#pragma once

// From now on, takes the mark off any program window the moment the window manager sets it while
// one of the program's windows has the focus. Only the first call installs the watch; nothing
// happens off X11.
void RefuseAttentionWhileFocused();
