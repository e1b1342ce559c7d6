// The x87's control and status words for the real computed in software: the precision and
// rounding its arithmetic follows, and the exception flags it raises. One pair per thread, as
// each thread has its own unit. Exceptions never trap, whatever the masks say: the program keeps
// them all masked and tests results instead (CheckedMath.h).
#pragma once

#include <cstdint>

namespace softfpu {

struct State {
    // The unit's word after initialisation: 64-bit precision, to nearest, all masked.
    std::uint16_t control = 0x037F;
    // The exception flags (the low six bits) as the operations raise them.
    std::uint16_t status = 0;
};

inline constinit thread_local State gState;

inline void Raise(std::uint16_t flags) {
    gState.status = static_cast<std::uint16_t>(gState.status | flags);
}

} // namespace softfpu
