// The focus as the X server gives it, before Qt sees it: Qt keeps a window blocked by a modal box
// from being activated, and says nothing of it.
#pragma once

#include <functional>

// From now on, calls `given` (once the event at hand is handled) whenever the X server gives the
// focus to one of the program's windows. Only the first call installs the watch. Does nothing
// on platforms without X.
void WatchX11Focus(std::function<void()> given);
