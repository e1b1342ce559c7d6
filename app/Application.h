// The application-wide services: the title, the quit request, the reporting of failures that
// escape an event handler, and the start-up and shutdown around the message loop.
#pragma once

#include "app/Form.h"
#include "base/Failures.h"

#include <QString>
#include <exception>
#include <functional>

class QApplication;

// Names the program to the desktop and captions every error box. Set once, by StartApplication.
extern QString ApplicationTitle;

// Asks the message loop to end with exit code 0 and returns at once.
void RequestQuit();

// Shows the failure in the program's error box: error icon, one OK button, caption
// ApplicationTitle, text = message + ".". Every program window is disabled while it is shown;
// afterwards the window that was active is activated again. Nothing else changes.
void ReportFailure(const Exception& failure);

// Runs one event handler. No failure may cross back into Qt's event dispatch, so everything the
// handler throws ends here and goes to ReportFailure.
template <class Handler> void Guarded(Handler&& handler) noexcept {
    TForm::HandlerStarts();
    try {
        try {
            handler();
        } catch (const Exception& failure) {
            ReportFailure(failure);
        } catch (const std::exception& failure) {
            ReportFailure(Exception(failure.what()));
        } catch (...) {
            ReportFailure(Exception("Unknown failure"));
        }
    } catch (...) {
        // The error box itself failed (out of memory): there is nothing left to show it with.
    }
}

// Everything start-up does once the application object exists: the title, the window class the
// task bar groups by, the icon, the locale watch and the end of the desktop session.
void StartApplication(QApplication& application);

// Runs the message loop until the quit request and returns its exit code. The program also ends
// with exit code 0, from inside the loop, when the desktop session ends and takes the X server.
int RunMessageLoop();

// The end of the program's windows: both are hidden, then the graph window is destroyed before
// the main window with its calculation state. Form1 and Form2 are null afterwards.
void DestroyWindows();

// Runs the creation of a window. A failure there cannot reach ReportFailure: it is shown in the
// "Application Error" box instead, which names the failure's class, the executable's file name,
// `where` and the message, and the result is false (the program then exits with code 1).
bool CreateWindow(const char* where, const std::function<void()>& create);
