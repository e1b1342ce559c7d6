// Reals compared bit for bit: sign and exponent, then the 64-bit significand.
#pragma once

#include "base/Real.h"

#include <QString>
#include <cstdint>
#include <cstring>

// Shows the first eight bytes as the significand and the next two as sign and exponent, in hex, so
// 1.0 on an x87 real prints as 3fff:8000000000000000.
inline QString RealBits(Real value) {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, &value, 8);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return QString::asprintf("%04x:%016llx", unsigned(signAndExponent),
                             static_cast<unsigned long long>(significand));
}

inline Real RealFromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    // Overwrites the same ten bytes that RealBits reads, in the same order, so
    // RealBits(RealFromBits(e, s)) gives back e and s.
    Real value = 0;
    std::memcpy(&value, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &signAndExponent, 2);
    return value;
}
