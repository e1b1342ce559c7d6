// The fields of the x87 control and status words and of the SSE control/status register
// (MXCSR), by name: the same for the unit and for the real computed in software.
#pragma once

#include <cstdint>

namespace fpu {

// The six exceptions. In the x87 control word these bits mask them, in the x87 status word they
// are the pending flags, and MXCSR has the flags at the same bits and the masks kSseMaskShift
// bits higher.
inline constexpr std::uint16_t kInvalid = 0x0001;
inline constexpr std::uint16_t kDenormal = 0x0002;
inline constexpr std::uint16_t kZeroDivide = 0x0004;
inline constexpr std::uint16_t kOverflow = 0x0008;
inline constexpr std::uint16_t kUnderflow = 0x0010;
inline constexpr std::uint16_t kInexact = 0x0020;
inline constexpr std::uint16_t kAllExceptions = 0x003F;
// The exceptions the program reports as failures.
inline constexpr std::uint16_t kFaults = kInvalid | kZeroDivide | kOverflow;

// x87 status word: beside the exception flags, the stack fault and the error summary.
inline constexpr std::uint16_t kStackFault = 0x0040;
inline constexpr std::uint16_t kErrorSummary = 0x0080;
inline constexpr std::uint16_t kStatusFlags = kAllExceptions | kStackFault | kErrorSummary;

// x87 control word: precision and rounding fields.
inline constexpr std::uint16_t kPrecisionField = 0x0300;
inline constexpr std::uint16_t kPrecision24 = 0x0000;
inline constexpr std::uint16_t kPrecision53 = 0x0200;
inline constexpr std::uint16_t kPrecision64 = 0x0300;
inline constexpr std::uint16_t kRoundingField = 0x0C00;
inline constexpr std::uint16_t kRoundToNearest = 0x0000;
inline constexpr std::uint16_t kRoundDown = 0x0400;
inline constexpr std::uint16_t kRoundUp = 0x0800;
inline constexpr std::uint16_t kRoundTowardZero = 0x0C00;
// Bit 6 of the control word is reserved and reads as one.
inline constexpr std::uint16_t kControlReserved = 0x0040;

// MXCSR: the masks sit above the flags; rounding and flush-to-zero above those.
inline constexpr int kSseMaskShift = 7;
inline constexpr std::uint32_t kSseRoundDown = 0x2000;
inline constexpr std::uint32_t kSseRoundUp = 0x4000;
inline constexpr std::uint32_t kSseRoundTowardZero = 0x6000;
inline constexpr std::uint32_t kSseFlushToZero = 0x8000;

} // namespace fpu
