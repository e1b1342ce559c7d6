// Which program window is active, or about to be, and the one request the program repeats.
//
// The desktop activates a window some time after the program asks, and when a window goes away
// (the error box closes, Ritorna hides the graph window) or windows come back (the program is
// restored), many window managers also move the activation on their own, at a moment the
// program does not control: before or after its request. So a request made then is a settling
// request: if, before the user presses a key or a mouse button in the program, the desktop
// activates another program window, or takes the activation from the requested one to no
// program window, the program asks for the requested window once more. A request that follows
// no such change (Disegna bringing the graph window forward) is not repeated: a window the user
// then chooses, perhaps through the window manager's frame, which the program never sees, stays
// chosen.
//
// No window system here: the front ends report what their desktop does.
#pragma once

#include "program/ProgramView.h"

#include <optional>

class ActivationTracker {
public:
    enum class Request { Plain, Settling };

    // The program has asked the desktop to activate `window`, which was or was not active then.
    void Asked(ProgramWindow window, bool wasActive, Request request);

    // The desktop has activated `window`. Returns the window to ask for once more, if any.
    std::optional<ProgramWindow> Activated(ProgramWindow window);

    // The desktop has taken the activation from `window` to no window of the program. Returns
    // the window to ask for once more, if any.
    std::optional<ProgramWindow> LostToOutside(ProgramWindow window);

    // A key or mouse button pressed in the program: the user chooses from now on.
    void UserActed();

    // An event handler starts: requests of earlier handlers are the desktop's business by now.
    void HandlerStarts();

    // A window the running handler has asked for, until the desktop activates one: it counts as
    // the active one before the desktop has caught up.
    std::optional<ProgramWindow> ComingToFront() const { return comingToFront_; }

    // The window activated last, or asked for last: it stays so while windows of other programs
    // are active, or none is.
    std::optional<ProgramWindow> LastActive() const { return lastActive_; }

private:
    std::optional<ProgramWindow> comingToFront_;
    std::optional<ProgramWindow> lastActive_;
    // The window of the settling request, until the user acts or it has been asked for again.
    std::optional<ProgramWindow> settling_;
};
