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
    ErrorBoxState box;
    box.wasActive = ActiveWindow();
    // All are chosen before any is disabled: where the graph window is the main window's child,
    // disabling the main window disables it too.
    for (const ProgramWindow window : kProgramWindows) {
        if (view_.IsVisible(window) && view_.IsEnabled(window))
            box.disabled.push_back(window);
    }
    view_.DisableWindows(box.disabled);
    const std::optional<ProgramWindow> owner = box.wasActive;
    errorBox_ = std::move(box);

    view_.ShowErrorBox(owner, title_, ErrorBoxText(message));
    if (view_.ErrorBoxWaits())
        AfterErrorBox();
}

void Program::ErrorBoxClosed() noexcept {
    try {
        AfterErrorBox();
    } catch (...) {
        // Out of memory while enabling the windows: nothing is left to report it with.
    }
}

void Program::AfterErrorBox() {
    if (!errorBox_)
        return;
    const ErrorBoxState box = std::move(*errorBox_);
    errorBox_.reset();
    view_.EnableWindows(box.disabled);
    // The desktop moves the activation on its own once the box has gone.
    if (box.wasActive && view_.IsVisible(*box.wasActive)) {
        const bool isActive = view_.DesktopActiveWindow() == box.wasActive;
        view_.Activate(*box.wasActive);
        activation_.Asked(*box.wasActive, isActive, ActivationTracker::Request::Settling);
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
