// The 80-bit extended real modelled with exact rationals: every value is m × 2^e with an integer
// m below 2^64, and every operation rounds its exact result to nearest, ties to even, with
// gradual underflow to the subnormals and overflow past the largest finite value.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <optional>

namespace reference {

// A finite non-negative 80-bit value: significand × 2^exponent, significand < 2^64.
struct Real80 {
    mpz_class significand;
    long exponent = 0;

    bool IsZero() const { return significand == 0; }
    mpq_class Exact() const;
};

// The raw encoding: sign and 15-bit exponent field, and the 64 significand bits with the
// explicit integer bit.
struct Bits80 {
    std::uint16_t signAndExponent = 0;
    std::uint64_t significand = 0;

    bool operator==(const Bits80&) const = default;
};

// The nearest 80-bit value to a non-negative rational; nothing when it exceeds the largest.
std::optional<Real80> Round(const mpq_class& exact);
// The same for num / den × 2^shift, num >= 0, den > 0.
std::optional<Real80> Round(const mpz_class& num, const mpz_class& den, long shift);

// Bits of a finite value with the given sign.
Bits80 Encode(const Real80& value, bool negative);

Bits80 BitsOf(long double value);
long double FromBits(const Bits80& bits);

// 10^k as an exact integer, k >= 0 (cached).
const mpz_class& PowerOfTen(long k);

// The 80-bit real nearest to 10^k; nothing for a power past the largest real.
const std::optional<Real80>& NearestPowerOfTen(long k);

// value × 10^scale (or ÷ 10^-scale) by the factors 10^(k mod 32), 10^(32·((k div 32) mod 16))
// and 10^(512·(k div 512)), k = |scale|, each the nearest 80-bit real, factors of 1 skipped,
// each step rounded. Nothing on overflow. A factor past the largest real (k >= 5120) divides to
// zero.
std::optional<Real80> Scale(const Real80& value, long scale);

} // namespace reference
