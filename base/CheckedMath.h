// Checked 80-bit arithmetic: each operation tests its result and turns the invalid, zero-divide
// and overflow faults into the matching failure before the result can be stored. Underflow,
// denormals and inexact results pass silently, as the unit's masked exceptions do.
//
// Operands are assumed finite: every value the program computes with comes from ReadReal (which
// rejects infinities) or from an earlier checked operation.
#pragma once

#include "base/Real.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace checked {

[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();
[[noreturn]] void RaiseInvalidOp();

// Sorts out a non-finite result: a NaN made from non-NaN operands is an invalid operation, an
// infinity made from finite operands is an overflow. Anything else passes through.
Real ClassifyNonFinite(Real result, Real a, Real b);

// One comparison on the common path: a finite result is never a fault.
inline Real Verify(Real result, Real a, Real b) {
    if (!(Abs(result) <= std::numeric_limits<Real>::max())) [[unlikely]]
        return ClassifyNonFinite(result, a, b);
    return result;
}

inline Real Add(Real a, Real b) {
    return Verify(a + b, a, b);
}
inline Real Sub(Real a, Real b) {
    return Verify(a - b, a, b);
}
inline Real Mul(Real a, Real b) {
    return Verify(a * b, a, b);
}

inline Real Div(Real a, Real b) {
    if (b == 0 && !IsNaN(a)) [[unlikely]] {
        if (a == 0)
            RaiseInvalidOp(); // 0/0
        if (IsFinite(a))
            RaiseZeroDivide();
    }
    return Verify(a / b, a, b);
}

inline Real Sqrt(Real a) {
    if (a < 0) [[unlikely]]
        RaiseInvalidOp();
#ifdef RISONANZA_SOFT_REAL
    return soft::Sqrt(a);
#else
    return std::sqrt(a);
#endif
}

// The C library's arc tangent is the unit's fpatan; the software one is correctly rounded, which
// fpatan is on all but one or two arguments in a hundred (BENCHMARKS.md).
inline Real ArcTan(Real a) {
#ifdef RISONANZA_SOFT_REAL
    return soft::ArcTan(a);
#else
    return std::atan(a);
#endif
}

// The x87 sine instruction: a few times faster than the C library's software sine, which matters
// with 301 samples a command. It reports arguments of magnitude 2^63 or more as out of range, and
// the sine is then taken as 0. Without the unit, its model: the same reduction by the unit's 66-bit
// pi, then the correctly rounded sine, which the unit's result equals on about 99 % of arguments
// and is one unit in the last place from on the rest (BENCHMARKS.md).
inline constexpr Real kSineLimit = Real(std::uint64_t(1) << 63);

inline Real Sin(Real a) {
    if (!(Abs(a) < kSineLimit))
        return IsNaN(a) ? a : 0;
#ifdef RISONANZA_SOFT_REAL
    return soft::Sin(a);
#else
    Real result;
    asm("fsin" : "=t"(result) : "0"(a));
    return result;
#endif
}

// Rounds to the nearest 32-bit integer, halves to even. NaN or a result outside the 32-bit range
// is an invalid operation, as the x87 integer store reports it.
inline std::int32_t RoundToInt32(Real a) {
    if (IsNaN(a)) [[unlikely]]
        RaiseInvalidOp();
        // The environment rounds to nearest, ties to even. rint, not nearbyint: the same result
        // without saving and restoring the whole x87 environment (some 90 ns a call), at the cost
        // of an inexact flag that is masked and never read.
#ifdef RISONANZA_SOFT_REAL
    const Real rounded = soft::RoundToIntegral(a);
#else
    const Real rounded = std::rint(a);
#endif
    if (rounded < Real(INT32_MIN) || rounded > Real(INT32_MAX)) [[unlikely]]
        RaiseInvalidOp();
    return static_cast<std::int32_t>(rounded);
}

} // namespace checked
