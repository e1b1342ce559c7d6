// The reporting of failures that escape an event handler: the program's own code catches none,
// so each handler runs guarded and whatever it throws is shown in the error box.
#pragma once

#include "app/desktop/Activation.h"
#include "base/Failures.h"
#include "program/FailureText.h"

// Shows the failure in the program's error box: error icon, one OK button, caption
// ApplicationTitle, text = message + ".". Every program window is disabled while it is shown;
// afterwards the window that was active is activated again. Nothing else changes.
void ReportFailure(const Exception& failure);

// Runs one event handler. No failure may cross back into Qt's event dispatch, so everything the
// handler throws ends here and goes to ReportFailure.
template <class Handler> void Guarded(Handler&& handler) noexcept {
    activation::HandlerStarts();
    try {
        try {
            handler();
        } catch (...) {
            ReportFailure(Exception(DescribeCurrentFailure().message));
        }
    } catch (...) {
        // The error box itself failed (out of memory): there is nothing left to show it with.
    }
}
