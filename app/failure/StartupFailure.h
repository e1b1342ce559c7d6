// A failure while start-up creates the windows, before the message loop runs: it cannot go to
// the error box of the event handlers, and the program ends with exit code 1 after showing it.
#pragma once

#include <functional>

// Runs one step of start-up. A failure there is shown in the "Application Error" box, which
// names the failure's class, the executable's file name, `where` and the message; the result is
// then false.
bool RunStartupStep(const char* where, const std::function<void()>& step);
