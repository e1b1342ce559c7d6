// What the software real's operations share: operands taken apart into a class and a normalized
// significand, and results rounded and put together again, with the flags each step raises.
// Internal to base/: the arithmetic (SoftArithmetic.cpp) and the sine and arc tangent
// (SoftTrig.cpp) use it.
#pragma once

#include "base/FloatUnitWords.h"
#include "base/SoftReal.h"

#include <bit>
#include <cstdint>

namespace softreal {

using U128 = unsigned __int128;

inline constexpr int kBias = 16383;
inline constexpr int kSpecialExponent = 0x7FFF;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t(1) << 63;
inline constexpr std::uint64_t kQuietBit = std::uint64_t(1) << 62;

enum class Kind { Zero, Finite, Infinity, QuietNaN, SignalingNaN, Unsupported };

// A finite operand is significand × 2^(exponent - kBias - 63) with the significand's top bit
// set: a denormal comes out normalized, with an exponent of 0 or below.
struct Operand {
    Kind kind;
    bool negative;
    int exponent;
    std::uint64_t significand;

    bool IsNaN() const { return kind == Kind::QuietNaN || kind == Kind::SignalingNaN; }
};

// Takes an operand apart. A denormal or pseudo-denormal raises the denormal-operand flag.
Operand Unpack(SoftReal a, std::uint16_t& flags);

enum class Rounding { Nearest, Down, Up, TowardZero };

struct Mode {
    int precision; // significand bits kept: 24, 53 or 64
    Rounding rounding;
};

// x rounded to a whole number of units of 2^d (d ≥ 1; from 129 on, x is below half a unit): the
// count of units, and whether bits were dropped.
struct Rounded {
    U128 count;
    bool inexact;
};
Rounded RoundTo(U128 x, int d, bool negative, Rounding rounding);

// The mode the control word sets. The reserved precision field 01 keeps 64 bits, as the unit does.
Mode CurrentMode();
inline constexpr Mode kNearest64{64, Rounding::Nearest};

// Rounds significand.extra × 2^(exponent - kBias - 63) to the mode's precision and packs it,
// with gradual underflow below the smallest normal and the unit's masked response to overflow.
// significand's top bit is set; extra holds the bits below it, any dropped ones ORed into its
// lowest bit. Raises inexact, underflow (tiny after rounding, and inexact) and overflow.
SoftReal RoundPack(bool negative, int exponent, std::uint64_t significand, std::uint64_t extra,
                   Mode mode, std::uint16_t& flags);

inline constexpr SoftReal Pack(bool negative, int exponent, std::uint64_t significand) {
    return SoftReal::FromBits(std::uint16_t((negative ? 0x8000 : 0) | exponent), significand);
}

// The unit's answer to an invalid operation: the negative quiet NaN with no payload.
inline constexpr SoftReal kDefaultNaN = Pack(true, kSpecialExponent, kIntegerBit | kQuietBit);

inline constexpr SoftReal kInfinity = Pack(false, kSpecialExponent, kIntegerBit);

// The result of an operation with a NaN or an unsupported operand, or nothing when neither
// operand is one. b may be absent (an operation of one operand).
bool SpecialResult(SoftReal a, const Operand& ua, const SoftReal* b, const Operand* ub,
                   std::uint16_t& flags, SoftReal& result);

inline int CountLeadingZeros(U128 x) {
    const auto high = std::uint64_t(x >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(std::uint64_t(x));
}

} // namespace softreal
