// One multiplication or division by an exact power of ten (10^0 to 10^27), rounded once to 64
// significant bits, to nearest with ties to even, computed in integers. It gives the very bits
// the unit's single multiplication or division gives, without touching the unit: no flag to
// clear and no mode to set, which is most of the cost of a short conversion.
#pragma once

#include "base/RealParts.h"

#include <array>
#include <bit>
#include <cstdint>

namespace numtext {

// A positive real, significand × 2^exponent, with the significand's top bit set.
struct BinaryReal {
    std::uint64_t significand;
    int exponent;
};

inline constexpr int kLargestExactScale = 27; // 5^27 < 2^63, so 10^27 fits the significand

inline constexpr std::uint64_t kPowersOfFive[kLargestExactScale + 1] = {1ULL,
                                                                        5ULL,
                                                                        25ULL,
                                                                        125ULL,
                                                                        625ULL,
                                                                        3125ULL,
                                                                        15625ULL,
                                                                        78125ULL,
                                                                        390625ULL,
                                                                        1953125ULL,
                                                                        9765625ULL,
                                                                        48828125ULL,
                                                                        244140625ULL,
                                                                        1220703125ULL,
                                                                        6103515625ULL,
                                                                        30517578125ULL,
                                                                        152587890625ULL,
                                                                        762939453125ULL,
                                                                        3814697265625ULL,
                                                                        19073486328125ULL,
                                                                        95367431640625ULL,
                                                                        476837158203125ULL,
                                                                        2384185791015625ULL,
                                                                        11920928955078125ULL,
                                                                        59604644775390625ULL,
                                                                        298023223876953125ULL,
                                                                        1490116119384765625ULL,
                                                                        7450580596923828125ULL};

namespace detail {

// Rounds a 128-bit product to 64 significant bits.
inline BinaryReal RoundProduct(unsigned __int128 product, int exponent) {
    const auto high = std::uint64_t(product >> 64), low = std::uint64_t(product);
    if (high == 0) {
        const int shift = std::countl_zero(low);
        return {low << shift, exponent - shift};
    }
    const int dropped = 64 - std::countl_zero(high);
    std::uint64_t significand = std::uint64_t(product >> dropped);
    const std::uint64_t rest = low & ((std::uint64_t(1) << dropped) - 1);
    const std::uint64_t half = std::uint64_t(1) << (dropped - 1);
    exponent += dropped;
    if (rest > half || (rest == half && (significand & 1))) {
        if (++significand == 0) {
            significand = std::uint64_t(1) << 63;
            ++exponent;
        }
    }
    return {significand, exponent};
}

// A divisor shifted so that its top bit is set, with its reciprocal floor((2^128 - 1) / d) - 2^64
// for dividing by multiplication.
struct Divisor {
    std::uint64_t normalized;
    std::uint64_t reciprocal;
    int shift;
};

constexpr Divisor MakeDivisor(std::uint64_t d) {
    const int shift = std::countl_zero(d);
    const std::uint64_t normalized = d << shift;
    const auto reciprocal = std::uint64_t(~(unsigned __int128)0 / normalized);
    return {normalized, reciprocal, shift};
}

inline constexpr auto kPowersOfFiveDivisors = [] {
    std::array<Divisor, kLargestExactScale + 1> divisors{};
    for (int k = 0; k <= kLargestExactScale; ++k)
        divisors[k] = MakeDivisor(kPowersOfFive[k]);
    return divisors;
}();

// (high × 2^64 + low) / d for a normalized d and high < d: the quotient and the remainder, by two
// multiplications (division by an invariant integer with a precomputed reciprocal).
inline std::uint64_t Divide(std::uint64_t high, std::uint64_t low, const Divisor& d,
                            std::uint64_t& remainder) {
    const unsigned __int128 estimate =
        (unsigned __int128)d.reciprocal * high + (((unsigned __int128)high << 64) | low);
    auto quotient = std::uint64_t(estimate >> 64) + 1;
    remainder = low - quotient * d.normalized;
    if (remainder > std::uint64_t(estimate)) {
        --quotient;
        remainder += d.normalized;
    }
    if (remainder >= d.normalized) {
        ++quotient;
        remainder -= d.normalized;
    }
    return quotient;
}

// Rounds m / d to 64 significant bits. The division gives a 64-bit quotient with its top bit set
// and the exact remainder, which decides the rounding.
inline BinaryReal RoundQuotient(std::uint64_t m, const Divisor& d, int exponent) {
    const int mShift = std::countl_zero(m);
    m <<= mShift;
    exponent += d.shift - mShift;
    std::uint64_t high = m, low = 0;
    if (m >= d.normalized) {
        high = m >> 1;
        low = m << 63;
        exponent -= 63;
    } else {
        exponent -= 64;
    }
    std::uint64_t remainder;
    std::uint64_t quotient = Divide(high, low, d, remainder);
    const std::uint64_t shortOfDivisor = d.normalized - remainder;
    if (remainder > shortOfDivisor || (remainder == shortOfDivisor && (quotient & 1))) {
        if (++quotient == 0) {
            quotient = std::uint64_t(1) << 63;
            ++exponent;
        }
    }
    return {quotient, exponent};
}

} // namespace detail

// m × 2^exponent × 10^scale, m > 0, |scale| ≤ 27.
inline BinaryReal ScaleExactly(std::uint64_t m, int exponent, int scale) {
    if (scale == 0) {
        const int shift = std::countl_zero(m);
        return {m << shift, exponent - shift};
    }
    if (scale > 0)
        return detail::RoundProduct((unsigned __int128)m * kPowersOfFive[scale], exponent + scale);
    return detail::RoundQuotient(m, detail::kPowersOfFiveDivisors[-scale], exponent + scale);
}

// The 80-bit real of a normal value. Loading it raises nothing.
inline Real ToReal(BinaryReal value, bool negative) {
    const auto biased = std::uint16_t(value.exponent + 63 + kRealExponentBias);
    return JoinReal({value.significand, std::uint16_t(biased | (negative ? kRealSignBit : 0))});
}

} // namespace numtext
