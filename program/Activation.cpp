#include "program/Activation.h"

#include <utility>

void ActivationTracker::Asked(ProgramWindow window, bool wasActive, Request request) {
    comingToFront_ = wasActive ? std::nullopt : std::optional(window);
    lastActive_ = window;
    settling_ = request == Request::Settling ? std::optional(window) : std::nullopt;
}

std::optional<ProgramWindow> ActivationTracker::Activated(ProgramWindow window) {
    comingToFront_.reset();
    lastActive_ = window;
    // The requested window itself may come first and the desktop's own choice after it, so the
    // request stays open until then.
    if (!settling_ || *settling_ == window)
        return std::nullopt;
    return std::exchange(settling_, std::nullopt);
}

std::optional<ProgramWindow> ActivationTracker::LostToOutside(ProgramWindow window) {
    if (settling_ != window)
        return std::nullopt;
    return std::exchange(settling_, std::nullopt);
}

void ActivationTracker::UserActed() {
    settling_.reset();
}

void ActivationTracker::HandlerStarts() {
    comingToFront_.reset();
}
