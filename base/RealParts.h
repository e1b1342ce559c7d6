// A real's fields as the x87 stores them: the 64-bit significand with its explicit integer bit,
// then sign and 15-bit biased exponent in the next 16 bits. The split and the join are the only
// places that look at a real's bytes.
#pragma once

#include "base/Real.h"

#include <cstdint>
#include <cstring>

inline constexpr std::uint16_t kRealSignBit = 0x8000;
inline constexpr std::uint16_t kRealExponentBits = 0x7FFF;
// The biased exponent of infinities and NaNs: all exponent bits set.
inline constexpr unsigned kRealSpecialExponent = kRealExponentBits;
inline constexpr int kRealExponentBias = 16383;

struct RealParts {
    std::uint64_t significand;
    std::uint16_t signAndExponent;

    bool Negative() const { return signAndExponent & kRealSignBit; }
    unsigned BiasedExponent() const { return signAndExponent & kRealExponentBits; }
};

// The fields sit in memory as the real's first ten bytes do; the bytes above are padding.
static_assert(sizeof(RealParts) == sizeof(Real) && alignof(RealParts) <= alignof(Real));

inline RealParts SplitReal(Real value) {
    RealParts parts;
    std::memcpy(&parts, &value, sizeof parts);
    return parts;
}

// Loading the result raises nothing, whatever the fields hold.
inline Real JoinReal(RealParts parts) {
    Real value;
    std::memcpy(static_cast<void*>(&value), &parts, sizeof value);
    return value;
}
