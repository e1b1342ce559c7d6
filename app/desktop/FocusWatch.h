// The focus as the windowing system gives it to the program's windows, a window blocked by a
// modal box included: on X11 Qt keeps such a window from being activated and says nothing of it;
// a Wayland compositor may give it the keyboard anyway.
#pragma once

#include <functional>

// From now on, calls `given` (once the event at hand is handled) whenever the windowing system
// gives the focus to one of the program's windows. Only the first call installs the watch.
void WatchFocus(std::function<void()> given);
