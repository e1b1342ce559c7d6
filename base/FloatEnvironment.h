// The floating-point environment every calculation runs in.
//
// Precision is the full 64-bit significand and rounding is to nearest, ties to even. The
// invalid, zero-divide and overflow faults are detected by the checked arithmetic in
// CheckedMath.h, which tests each result, so the unit itself keeps every exception masked: no
// trap can ever fire inside Qt's or the C library's own floating-point code.
#pragma once

#include "base/FloatUnit.h"

#include <cstdint>

// x87 control word: 64-bit precision, round to nearest, all exceptions masked (0x037F).
inline constexpr std::uint16_t kX87ControlWord =
    fpu::kControlReserved | fpu::kPrecision64 | fpu::kRoundToNearest | fpu::kAllExceptions;
// SSE control and status: round to nearest, all exceptions masked, no flush-to-zero (0x1F80).
inline constexpr std::uint32_t kSseControl = std::uint32_t{fpu::kAllExceptions}
                                             << fpu::kSseMaskShift;

// Sets the environment above and clears every pending flag. Called first thing at start-up, and
// again by a fault before it becomes a failure, so nothing carries over into later commands.
void InitFloatingPointEnvironment();
