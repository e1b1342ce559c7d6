// The floating-point state a caller can hand to the conversions, and what the tests compare
// afterwards: the x87 control word, its pending flags, and MXCSR. Free of Qt, for any test
// executable.
#pragma once

#include "base/FloatEnvironment.h"

#include <cfenv>
#include <cstdint>

struct FloatUnitState {
    std::uint16_t control;
    std::uint16_t flags; // exception flags, stack fault, error summary
    std::uint32_t sse;
    bool operator==(const FloatUnitState&) const = default;
};

inline FloatUnitState CurrentFloatUnitState() {
    return {CurrentX87ControlWord(), std::uint16_t(CurrentX87StatusWord() & fpu::kStatusFlags),
            CurrentSseControl()};
}

// A caller's state: the x87 control word, x87 flags left pending, and MXCSR.
struct CallerFloatState {
    std::uint16_t control;
    int pendingFlags; // FE_* raised while masked, before the control word is loaded
    std::uint32_t sse;
};

inline void EnterCallerFloatState(const CallerFloatState& caller) {
    InitFloatingPointEnvironment();
    if (caller.pendingFlags != 0)
        std::feraiseexcept(caller.pendingFlags);
    LoadSseControl(caller.sse);
    LoadX87ControlWord(caller.control);
}
