// The 18 raw digits of a positive normal x: N and E with 10^17 ≤ N < 10^18 and
// 10^(E-1) ≤ x < 10^E, N = x × 10^(18-E) scaled by the power-of-ten factors and rounded to an
// integer, ties to even; a rounding to 10^18 gives N = 10^17 and E + 1.
//
// 2^b ≤ x < 2^(b+1) leaves E one of two values: j + 1, or j + 2 when x ≥ 10^(j+1). The scaled
// value for j + 1 tells which. The scaling is off by at most six roundings of 2^-64, a third of
// a unit in N's last digit, so where this test and an exact comparison of x with 10^E disagree,
// x lies within that third of 10^E, and both choices of E round to the same N and E once N = 10^18
// has carried.
#pragma once

#include "base/RealParts.h"
#include "numtext/ExactScaling.h"

#include <cstdint>

namespace numtext {

namespace detail {

inline constexpr std::int64_t kTenTo17 = 100000000000000000;
inline constexpr std::int64_t kTenTo18 = 1000000000000000000;

// floor(b × log10 2) for |b| ≤ 16500: 1292913986 / 2^32 is log10 2 closely enough.
inline int FloorLog10OfPowerOfTwo(int b) {
    return int((std::int64_t(b) * 1292913986) >> 32);
}

inline int FirstExponentGuess(unsigned biasedExponent) {
    return FloorLog10OfPowerOfTwo(int(biasedExponent) - kRealExponentBias) + 1;
}

inline void CarryAtTenTo18(std::int64_t& n, int& e) {
    if (n == kTenTo18) {
        n = kTenTo17;
        ++e;
    }
}

// A value in [1e17, 1e18] rounded to an integer, ties to even, as the unit's integer store does.
inline std::int64_t RoundToInteger(BinaryReal value) {
    // Below 2^61 with the significand's top bit set, the exponent is negative.
    const int shift = -value.exponent;
    std::uint64_t whole = value.significand >> shift;
    const std::uint64_t rest = value.significand & ((std::uint64_t(1) << shift) - 1);
    const std::uint64_t half = std::uint64_t(1) << (shift - 1);
    if (rest > half || (rest == half && (whole & 1)))
        ++whole;
    return std::int64_t(whole);
}

inline bool AtLeastTenTo18(BinaryReal value) {
    if (value.exponent >= 0)
        return true;
    if (value.exponent <= -64)
        return false;
    return (unsigned __int128)value.significand >= ((unsigned __int128)kTenTo18 << -value.exponent);
}

} // namespace detail

// In the unit, for any positive normal x whose exponent field is biasedExponent. Leaves the
// caller's floating-point state as it found it.
void RawDigitsInUnit(Real x, unsigned biasedExponent, std::int64_t& n, int& e);

// The same in integers, without the unit, when both scales E may need are exact powers of ten
// (-9 ≤ E ≤ 44); false otherwise.
inline bool RawDigitsExactly(std::uint64_t significand, unsigned biasedExponent, std::int64_t& n,
                             int& e) {
    e = detail::FirstExponentGuess(biasedExponent);
    if (18 - e > kLargestExactScale || 18 - e - 1 < -kLargestExactScale)
        return false;
    const int exponent = int(biasedExponent) - kRealExponentBias - 63;
    BinaryReal scaled = ScaleExactly(significand, exponent, 18 - e);
    if (detail::AtLeastTenTo18(scaled)) {
        ++e;
        scaled = ScaleExactly(significand, exponent, 18 - e);
    }
    n = detail::RoundToInteger(scaled);
    detail::CarryAtTenTo18(n, e);
    return true;
}

} // namespace numtext
