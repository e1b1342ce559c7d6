// A real as both writers see it: sign, decimal exponent and up to 18 significant digits, rounded
// for a given precision and, for the fixed writer, a given number of decimals.
#pragma once

#include "base/Real.h"

#include <cstdint>

namespace numtext {

struct DecimalForm {
    enum class Kind { Finite, Infinity, NaN };
    Kind kind = Kind::Finite;
    bool negative = false;
    // The value is 0.d1d2…dn × 10^exponent; no digits is zero.
    std::int16_t exponent = 0;
    int count = 0;
    // The first count are set; the rest is room for copying 18 at a time from any of them.
    char digits[2 * 18];
};

inline constexpr int kMaxDigits = 18;
inline constexpr std::int64_t kNoDecimalsLimit = INT64_MAX;

// precision is clamped to 2..18. decimals limits the digits kept after the decimal point
// (kNoDecimalsLimit for none). Leaves the caller's floating-point state as it found it.
DecimalForm MakeDecimalForm(Real value, int precision, std::int64_t decimals);

inline int ClampPrecision(int precision) {
    return precision < 2 ? 2 : precision > kMaxDigits ? kMaxDigits : precision;
}

} // namespace numtext
