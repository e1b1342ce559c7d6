// A failure while the windows are created, before the message loop runs: shown in a box of its
// own, after which the program ends with exit code 1.
#pragma once

// Runs one step of start-up. A failure is shown in the "Application Error" box naming its class,
// the executable's file name, `where` and its message; returns whether the step succeeded.
template <typename Step> bool RunStartupStep(const char* where, Step step);

void ShowStartupFailure(const char* where);

template <typename Step> bool RunStartupStep(const char* where, Step step) {
    try {
        step();
        return true;
    } catch (...) {
        ShowStartupFailure(where);
        return false;
    }
}
