// The one real type of the program: the x87 80-bit extended real. It is the unit's own long
// double, or, built with RISONANZA_SOFT_REAL (always for WebAssembly, which has no x87), the same
// real computed in software with the same bits (SoftReal.h).
//
// The few things the code above base/ needs of a real beyond its operators are here, so that it
// reads the same with either: a real from its fields, the absolute value, the classification and
// the conversion to a 64-bit integer.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#ifdef RISONANZA_SOFT_REAL
#include "base/SoftReal.h"
using Real = SoftReal;
#else
using Real = long double;
#endif

static_assert(std::numeric_limits<Real>::digits == 64 &&
                  std::numeric_limits<Real>::max_exponent == 16384,
              "Risonanza computes in the x87 80-bit extended real: long double must have a 64-bit "
              "significand and a 15-bit exponent (build with g++ or clang on x86_64, or with "
              "RISONANZA_SOFT_REAL)");

// The real of the given fields: sign and biased exponent, then the significand with its explicit
// integer bit. Constants are written this way, so that both builds hold the very same bits:
// elsewhere than on an x87 a long double literal would be rounded twice.
constexpr Real RealFromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
#ifdef RISONANZA_SOFT_REAL
    return SoftReal::FromBits(signAndExponent, significand);
#else
    // The compilers' builtin behind std::bit_cast, which emscripten's C++ library lacks.
    struct Layout {
        std::uint64_t significand;
        std::uint16_t signAndExponent;
        std::uint16_t padding[3];
    };
    return __builtin_bit_cast(Real, Layout{significand, signAndExponent, {}});
#endif
}

#ifdef RISONANZA_SOFT_REAL

inline Real Abs(Real x) {
    return soft::Abs(x);
}
inline bool IsNaN(Real x) {
    return soft::IsNaN(x);
}
inline bool IsInfinite(Real x) {
    return soft::IsInfinite(x);
}
inline bool IsFinite(Real x) {
    return soft::IsFinite(x);
}
inline std::int64_t RoundToInt64(Real x) {
    return soft::RoundToInt64(x);
}

#else

inline Real Abs(Real x) {
    return std::fabs(x);
}
inline bool IsNaN(Real x) {
    return std::isnan(x);
}
inline bool IsInfinite(Real x) {
    return std::isinf(x);
}
inline bool IsFinite(Real x) {
    return std::isfinite(x);
}
// The unit's integer store: rounds in the current rounding mode; a NaN or a value beyond the
// 64-bit range gives INT64_MIN and the invalid flag.
inline std::int64_t RoundToInt64(Real x) {
    std::int64_t result;
    asm("fistpll %0" : "=m"(result) : "t"(x) : "st");
    return result;
}

#endif
