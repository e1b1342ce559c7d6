// The floating-point environment every calculation runs in.
//
// Precision is the full 64-bit significand and rounding is to nearest, ties to even. The
// invalid, zero-divide and overflow faults are detected by the checked arithmetic in
// CheckedMath.h, which tests each result, so the unit itself keeps every exception masked: no
// trap can ever fire inside Qt's or the C library's own floating-point code.
#pragma once

#include <cstdint>

// x87 control word: 64-bit precision, round to nearest, all exceptions masked.
inline constexpr std::uint16_t kX87ControlWord = 0x037F;
// SSE control and status: round to nearest, all exceptions masked, no flush-to-zero.
inline constexpr std::uint32_t kSseControl = 0x1F80;

// Sets the environment above and clears every pending flag. Called first thing at start-up.
void InitFloatingPointEnvironment();

// Puts the unit back into the start-up environment, discarding pending flags. A fault calls this
// before it becomes a failure, so nothing carries over into later commands.
void ResetFloatingPointUnit();

// The current x87 control word and SSE control/status register, for tests and guards.
std::uint16_t CurrentX87ControlWord();
std::uint32_t CurrentSseControl();
