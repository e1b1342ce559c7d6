// The program's failure handling: the error box of a failed command, and the box of a failure at
// start-up.
#include "program/Program.h"

#include "program/FailureText.h"

void Program::ReportCurrentFailure() noexcept {
    try {
        ReportFailure(DescribeCurrentFailure().message);
    } catch (...) {
        // The error box itself failed (out of memory): there is nothing left to show it with.
    }
}

void Program::ReportFailure(const std::string& message) {
    view_.ReleaseMouseCapture();
    const std::optional<ProgramWindow> wasActive = ActiveWindow();
    // All are chosen before any is disabled: where the graph window is the main window's child,
    // disabling the main window disables it too.
    std::vector<ProgramWindow> disabled;
    for (const ProgramWindow window : kProgramWindows) {
        if (view_.IsVisible(window) && view_.IsEnabled(window))
            disabled.push_back(window);
    }
    view_.DisableWindows(disabled);

    view_.ShowErrorBox(wasActive, title_, ErrorBoxText(message));

    view_.EnableWindows(disabled);
    // The desktop moves the activation on its own once the box has gone.
    if (wasActive && view_.IsVisible(*wasActive)) {
        const bool isActive = view_.DesktopActiveWindow() == wasActive;
        view_.Activate(*wasActive);
        activation_.Asked(*wasActive, isActive, ActivationTracker::Request::Settling);
    }
    view_.GiveFocusBack();
}

bool Program::RunStartupStep(const char* where, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (...) {
        const std::string text =
            StartupFailureText(DescribeCurrentFailure(), view_.ExecutableFileName(), where);
        view_.ShowStartupFailureBox(kStartupFailureCaption, text);
        return false;
    }
}
