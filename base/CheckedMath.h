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

namespace checked {

[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();
[[noreturn]] void RaiseInvalidOp();

// A NaN made from non-NaN operands is an invalid operation; an infinity made from finite
// operands is an overflow.
inline Real Verify(Real result, Real a, Real b) {
    if (std::isnan(result) && !std::isnan(a) && !std::isnan(b)) [[unlikely]]
        RaiseInvalidOp();
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) [[unlikely]]
        RaiseOverflow();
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
    if (b == 0 && !std::isnan(a)) [[unlikely]] {
        if (a == 0)
            RaiseInvalidOp(); // 0/0
        if (std::isfinite(a))
            RaiseZeroDivide();
    }
    return Verify(a / b, a, b);
}

inline Real Sqrt(Real a) {
    if (a < 0) [[unlikely]]
        RaiseInvalidOp();
    return std::sqrt(a);
}

inline Real ArcTan(Real a) {
    return std::atan(a);
}

// The x87 sine reports arguments of magnitude 2^63 or more as out of range, and the run-time
// sine then gives 0; keep that.
inline Real Sin(Real a) {
    constexpr Real kSineLimit = 9223372036854775808.0L; // 2^63
    if (std::fabs(a) >= kSineLimit)
        return 0;
    return Verify(std::sin(a), a, a);
}

// Rounds to the nearest 32-bit integer, halves to even. NaN or a result outside the 32-bit range
// is an invalid operation, as the x87 integer store reports it.
inline std::int32_t RoundToInt32(Real a) {
    if (std::isnan(a)) [[unlikely]]
        RaiseInvalidOp();
    const Real rounded = std::nearbyint(a); // the environment rounds to nearest, ties to even
    if (rounded < -2147483648.0L || rounded > 2147483647.0L) [[unlikely]]
        RaiseInvalidOp();
    return static_cast<std::int32_t>(rounded);
}

} // namespace checked
