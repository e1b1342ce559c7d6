// The application's failure handler: a failure that escapes an event handler is shown in the
// error box, and the message loop goes on.
#pragma once

#include "program/FailureText.h"

// The error box: the message and "." under the program's title, the error icon and one OK
// button, every window of the program disabled while it shows, the active one activated again
// afterwards.
void ReportFailure(const FailureDescription& failure);

// Runs an event handler; a failure that escapes it is reported.
template <typename Handler> void Guarded(Handler handler) {
    try {
        handler();
    } catch (...) {
        ReportFailure(DescribeCurrentFailure());
    }
}
