// What the program does when the desktop activates, minimizes or restores its windows.
#include "program/Program.h"

std::optional<ProgramWindow> Program::ActiveWindow() {
    if (const auto coming = activation_.ComingToFront(); coming && view_.IsVisible(*coming))
        return coming;
    return view_.DesktopActiveWindow();
}

void Program::BringToFront(ProgramWindow window, ActivationTracker::Request request) {
    const bool wasActive = view_.DesktopActiveWindow() == window;
    view_.BringToFront(window);
    activation_.Asked(window, wasActive, request);
}

void Program::AskAgain(std::optional<ProgramWindow> window) {
    if (window && view_.IsVisible(*window) && view_.IsEnabled(*window))
        view_.Activate(*window);
}

void Program::WindowActivated(ProgramWindow window) noexcept {
    graphJustMinimized_ = false;
    Guarded([&] { AskAgain(activation_.Activated(window)); });
}

void Program::WindowLostToOutside(ProgramWindow window) noexcept {
    Guarded([&] { AskAgain(activation_.LostToOutside(window)); });
}

void Program::UserActed() noexcept {
    graphJustMinimized_ = false;
    activation_.UserActed();
}

void Program::ProgramMinimized() noexcept {
    Guarded([&] {
        if (minimized_ || minimizing_)
            return;
        minimizing_ = true;
        struct EndOfMinimizing {
            bool& minimizing;
            ~EndOfMinimizing() { minimizing = false; }
        } end{minimizing_};
        hiddenByMinimize_.clear();
        for (const ProgramWindow window : kProgramWindows) {
            const bool wentAhead = window == ProgramWindow::Graph && graphJustMinimized_;
            if (view_.IsShown(window) || (wentAhead && view_.IsVisible(window)))
                hiddenByMinimize_.push_back(window);
        }
        graphJustMinimized_ = false;
        activeBeforeMinimize_ = activation_.LastActive();
        minimized_ = true;
        for (const ProgramWindow window : hiddenByMinimize_)
            view_.Hide(window);
    });
}

void Program::ProgramRestored() noexcept {
    Guarded([&] {
        if (!minimized_ || minimizing_)
            return;
        minimized_ = false;
        const std::vector<ProgramWindow> windows = std::move(hiddenByMinimize_);
        hiddenByMinimize_.clear();
        // Nothing went with the main window: the desktop restores it by itself.
        if (windows.empty())
            return;
        for (const ProgramWindow window : windows)
            view_.ShowWithoutActivating(window);
        // The error box is what comes to the front while it shows: the windows it disables are
        // not asked for, which a window manager may refuse and mark as wanting attention.
        if (ErrorBoxShows())
            return;
        // Some window managers activate a window as it is shown, whatever the program asks.
        const ProgramWindow again = activeBeforeMinimize_ && view_.IsShown(*activeBeforeMinimize_)
                                        ? *activeBeforeMinimize_
                                        : ProgramWindow::Main;
        BringToFront(again, ActivationTracker::Request::Settling);
    });
}

void Program::TaskBarEntryActivated() noexcept {
    Guarded([&] {
        if (minimizing_)
            return;
        if (minimized_)
            ProgramRestored();
        else if (const auto last = activation_.LastActive(); last && view_.IsShown(*last))
            BringToFront(*last, ActivationTracker::Request::Plain);
    });
}

bool Program::GraphWindowMinimizing() noexcept {
    if (minimized_ || minimizing_ || !view_.IsVisible(ProgramWindow::Graph))
        return false;
    graphJustMinimized_ = true;
    return true;
}
