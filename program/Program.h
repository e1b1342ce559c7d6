// The program's behaviour behind its windows: the commands of the main window and of the graph
// window, the reporting of failures in the error box, and what the program does when the desktop
// activates, minimizes or restores its windows. A front end creates one at start-up, over its
// view, and its windows' handlers call it.
//
// Every command runs guarded: a failure that escapes it ends it at the failing step and is shown
// in the error box, and the program goes on. No failure crosses back into a toolkit's dispatch.
#pragma once

#include "calc/CircuitState.h"
#include "program/Activation.h"
#include "program/ProgramView.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Program {
public:
    // `title` names the program to the desktop and captions every error box.
    Program(ProgramView& view, std::string title);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    const std::string& Title() const { return title_; }

    // The main window's "Disegna": reads L and p into `state` (which the main window owns),
    // solves and samples, shows the two results, brings the graph window forward and draws the
    // plot sized by the main window's client area.
    void Disegna(CircuitState& state) noexcept;
    // A change of the text of L or p: both result boxes hide, keeping their texts.
    void InputChanged() noexcept;
    // "Esci", and closing the main window: the program ends.
    void Esci() noexcept;

    // The graph window's "Ritorna": it hides, and the main window comes to the front.
    void Ritorna() noexcept;
    // The graph window's close box: it only hides.
    void GraphWindowClosed() noexcept;

    // The desktop has activated a program window.
    void WindowActivated(ProgramWindow window) noexcept;
    // The desktop has taken the activation from a program window to no window of the program.
    void WindowLostToOutside(ProgramWindow window) noexcept;
    // A key or mouse button pressed in one of the program's windows.
    void UserActed() noexcept;
    // Minimizing the main window minimizes the whole program: the windows shown go with it.
    // Call it when the main window is about to be minimized, or just has been.
    void ProgramMinimized() noexcept;
    // The program is restored: the windows its minimizing took come back, and the one that was
    // active comes to the front.
    void ProgramRestored() noexcept;
    // The program's task-bar entry activated: the program is restored if minimized, else its
    // window active last comes to the front.
    void TaskBarEntryActivated() noexcept;
    // The desktop asks to minimize the graph window: returns whether to let it. A window manager
    // that minimizes the program's windows together may ask for each of them apart, in any
    // order: one asked for while the program is minimized is hidden already and stays so; and a
    // graph window minimized just before the main window, with no window activated and no key or
    // mouse button pressed in between, went with the program and comes back with it.
    bool GraphWindowMinimizing() noexcept;
    bool IsMinimized() const { return minimized_; }
    // The window activated last, or asked for last.
    std::optional<ProgramWindow> LastActiveWindow() const { return activation_.LastActive(); }

    // The regional settings changed: the decimal mark is read again.
    void SettingsChanged() noexcept;

    // The user has closed an error box that did not wait (ProgramView::ErrorBoxWaits): the
    // windows it disabled are enabled again and the one that was active gets the activation and
    // its focus back, as after a box that waited.
    void ErrorBoxClosed() noexcept;
    bool ErrorBoxShows() const { return errorBox_.has_value(); }

    // Runs any other event handler the same way as the commands.
    template <class Handler> void Guarded(Handler&& handler) noexcept {
        activation_.HandlerStarts();
        try {
            handler();
        } catch (...) {
            ReportCurrentFailure();
        }
    }

    // Draws the plot of `state` on the graph window's surface, sized by the main window's client
    // area, and shows it. Whatever was drawn before a failure stays drawn and is shown.
    void DrawGraph(const CircuitState& state);

    // Runs one step of start-up, before the message loop. A failure there is shown in the
    // "Application Error" box, naming its class, the executable's file name, `where` and its
    // message; the result is then false and the program should end with exit code 1.
    bool RunStartupStep(const char* where, const std::function<void()>& step);

private:
    // The error box for the failure being handled; a failure of the box itself (out of memory)
    // ends here, with nothing left to show it with.
    void ReportCurrentFailure() noexcept;
    void ReportFailure(const std::string& message);
    void AfterErrorBox();

    // The window that is active, or about to be: one the running handler brought to the front
    // counts before the desktop has activated it.
    std::optional<ProgramWindow> ActiveWindow();
    void BringToFront(ProgramWindow window, ActivationTracker::Request request);
    void AskAgain(std::optional<ProgramWindow> window);

    // The graph window back to its background; a hidden graph window keeps no plot.
    void ClearPlot();

    ProgramView& view_;
    const std::string title_;
    ActivationTracker activation_;
    // From the error box's showing to its closing: the windows it disabled, and the one active
    // before it.
    struct ErrorBoxState {
        std::vector<ProgramWindow> disabled;
        std::optional<ProgramWindow> wasActive;
    };
    std::optional<ErrorBoxState> errorBox_;
    // The windows that minimizing the program hid, to show again on restore, and the one active
    // then. Hiding the active window activates another: no restore while minimizing.
    bool minimized_ = false;
    bool minimizing_ = false;
    std::vector<ProgramWindow> hiddenByMinimize_;
    std::optional<ProgramWindow> activeBeforeMinimize_;
    // The graph window the desktop has minimized, until a window is activated or the user acts:
    // minimizing the program then takes it as one of the windows shown.
    bool graphJustMinimized_ = false;
};
