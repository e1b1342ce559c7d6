// Unsigned fixed-point numbers of a few 64-bit limbs, for the sine and the arc tangent computed
// well beyond the 64 bits they round to. Internal to base/.
#pragma once

#include "base/SoftRounding.h"

#include <cstdint>

namespace softreal {

// Little-endian limbs: out[0 .. na + nb) = a × b, exactly.
inline void MultiplyLimbs(const std::uint64_t* a, int na, const std::uint64_t* b, int nb,
                          std::uint64_t* out) {
    for (int i = 0; i < na + nb; ++i)
        out[i] = 0;
    for (int i = 0; i < na; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < nb; ++j) {
            const U128 t = U128(a[i]) * b[j] + out[i + j] + carry;
            out[i + j] = std::uint64_t(t);
            carry = std::uint64_t(t >> 64);
        }
        out[i + nb] = carry;
    }
}

// N limbs with the binary point above limb N - 2: the top limb is the integer part and the other
// N - 1 hold kFractionBits. Every operation truncates toward zero; the callers bound the error in
// units of 2^-kFractionBits.
template <int N> struct Fixed {
    static constexpr int kFractionBits = 64 * (N - 1);
    std::uint64_t limb[N] = {};

    static Fixed Integer(std::uint64_t value) {
        Fixed f;
        f.limb[N - 1] = value;
        return f;
    }

    // value × 2^shift, truncated.
    static Fixed FromScaled(U128 value, int shift) {
        Fixed f;
        const int position = shift + kFractionBits; // of value's bit 0
        for (int i = 0; i < N; ++i) {
            const int low = 64 * i - position; // value's bit that lands on limb i's bit 0
            if (low >= 128 || low <= -64)
                continue;
            f.limb[i] = low >= 0 ? std::uint64_t(value >> low) : std::uint64_t(value << -low);
        }
        return f;
    }

    friend Fixed operator+(const Fixed& a, const Fixed& b) {
        Fixed sum;
        std::uint64_t carry = 0;
        for (int i = 0; i < N; ++i) {
            const U128 t = U128(a.limb[i]) + b.limb[i] + carry;
            sum.limb[i] = std::uint64_t(t);
            carry = std::uint64_t(t >> 64);
        }
        return sum;
    }

    // a - b for a ≥ b.
    friend Fixed operator-(const Fixed& a, const Fixed& b) {
        Fixed difference;
        std::uint64_t borrow = 0;
        for (int i = 0; i < N; ++i) {
            const std::uint64_t t = a.limb[i] - b.limb[i];
            difference.limb[i] = t - borrow;
            borrow = (a.limb[i] < b.limb[i]) || (t < borrow);
        }
        return difference;
    }

    friend Fixed operator*(const Fixed& a, const Fixed& b) {
        std::uint64_t product[2 * N];
        MultiplyLimbs(a.limb, N, b.limb, N, product);
        Fixed result;
        for (int i = 0; i < N; ++i)
            result.limb[i] = product[i + N - 1];
        return result;
    }

    Fixed MultipliedBy(std::uint32_t factor) const {
        Fixed result;
        std::uint64_t carry = 0;
        for (int i = 0; i < N; ++i) {
            const U128 t = U128(limb[i]) * factor + carry;
            result.limb[i] = std::uint64_t(t);
            carry = std::uint64_t(t >> 64);
        }
        return result;
    }

    // Divided by a divisor below 2^32, 32 bits at a time, so that every step is a native 64-bit
    // division (WebAssembly has no 128-bit one).
    Fixed DividedBy(std::uint32_t divisor) const {
        Fixed result;
        std::uint64_t remainder = 0;
        for (int i = N - 1; i >= 0; --i) {
            const std::uint64_t high = (remainder << 32) | (limb[i] >> 32);
            remainder = high % divisor;
            const std::uint64_t low = (remainder << 32) | (limb[i] & 0xFFFFFFFF);
            remainder = low % divisor;
            result.limb[i] = ((high / divisor) << 32) | (low / divisor);
        }
        return result;
    }

    Fixed ShiftedRight(int bits) const {
        Fixed result;
        if (bits >= 64 * N)
            return result;
        const int whole = bits / 64, part = bits % 64;
        for (int i = 0; i + whole < N; ++i) {
            std::uint64_t v = limb[i + whole] >> part;
            if (part != 0 && i + whole + 1 < N)
                v |= limb[i + whole + 1] << (64 - part);
            result.limb[i] = v;
        }
        return result;
    }

    bool operator<(const Fixed& other) const {
        for (int i = N - 1; i >= 0; --i)
            if (limb[i] != other.limb[i])
                return limb[i] < other.limb[i];
        return false;
    }
};

// 1/q for q ≥ 1, truncated: long division, one quotient bit at a time (the arc tangent needs one
// reciprocal a call).
template <int N> Fixed<N> Reciprocal(const Fixed<N>& q) {
    // floor(2^(2F) / q_int), where q_int = q × 2^F and the quotient, below 2^F + 1, fits N limbs.
    constexpr int kF = Fixed<N>::kFractionBits;
    Fixed<N> quotient, remainder; // remainder < q_int ≤ 2^(64N - 1) leaves room for a shift
    for (int bit = 2 * kF; bit >= 0; --bit) {
        // remainder = 2 × remainder + (bit 2F of the dividend, which is 2^(2F))
        std::uint64_t carry = bit == 2 * kF ? 1 : 0;
        for (int i = 0; i < N; ++i) {
            const std::uint64_t next = remainder.limb[i] >> 63;
            remainder.limb[i] = (remainder.limb[i] << 1) | carry;
            carry = next;
        }
        const bool fits = !(remainder < q);
        if (fits)
            remainder = remainder - q;
        if (bit <= kF + 63 && fits) // quotient bits above 2^(64N) stay zero
            quotient.limb[bit / 64] |= std::uint64_t(1) << (bit % 64);
    }
    return quotient;
}

} // namespace softreal
