// The x87 80-bit extended real computed in software, for machines without an x87 (WebAssembly),
// and on x86-64 beside the unit, to compare the two. Its bits are the unit's: a 64-bit
// significand with an explicit integer bit, then sign and 15-bit biased exponent.
//
// Every operation gives the unit's result bits and raises the unit's exception flags, in the
// precision and rounding of the control word in softfpu::gState (SoftFloatUnit.h): addition,
// subtraction, multiplication, division, square root, rounding to an integer, conversions to and
// from integers, comparisons, negation and absolute value, with denormals, signed zeros,
// infinities and NaNs (the unit's default NaN, its quieting and its choice between two NaNs).
// Unnormals, pseudo-NaNs and pseudo-infinities are invalid operands, as on every x87 since the
// 387; pseudo-denormals are read as the unit reads them.
//
// The arithmetic is in SoftArithmetic.cpp over the rounding of SoftRounding.cpp; the sine and the
// arc tangent, models of the unit's instructions, in SoftTrig.cpp.
#pragma once

#include "base/SoftFloatUnit.h"

#include <bit>
#include <concepts>
#include <cstdint>
#include <limits>

class SoftReal {
public:
    SoftReal() = default;

    // Reading and writing a volatile real, as tests do to keep the compiler from folding. Both
    // are templates, which are never copy operations, so the class stays trivially copyable.
    template <std::same_as<SoftReal> T>
    SoftReal(const volatile T& other)
        : significand_(other.significand_), signAndExponent_(other.signAndExponent_) {}
    template <std::same_as<SoftReal> T> void operator=(const T& other) volatile {
        significand_ = other.significand_;
        signAndExponent_ = other.signAndExponent_;
    }

    // Every integer up to 64 bits is exact in the 64-bit significand, as the unit loads it.
    template <std::integral T> constexpr SoftReal(T value) {
        if constexpr (std::is_signed_v<T>) {
            const bool negative = value < 0;
            const auto magnitude =
                negative ? std::uint64_t(0) - std::uint64_t(value) : std::uint64_t(value);
            *this = FromInteger(magnitude, negative);
        } else {
            *this = FromInteger(std::uint64_t(value), false);
        }
    }

    // Exact, as the unit loads a float or a double. A signalling NaN is loaded quieted.
    // (__builtin_bit_cast is std::bit_cast, which emscripten's C++ library lacks.)
    constexpr SoftReal(float value)
        : SoftReal(FromNarrower(__builtin_bit_cast(std::uint32_t, value), 8, 23)) {}
    constexpr SoftReal(double value)
        : SoftReal(FromNarrower(__builtin_bit_cast(std::uint64_t, value), 11, 52)) {}

#if defined(__x86_64__) || defined(__i386__)
    // Where long double is the x87 real itself, the two convert bit for bit. Nowhere else: a
    // long double of another format would round twice on its way here.
    constexpr SoftReal(long double value) {
        const auto bits = __builtin_bit_cast(Layout, value);
        significand_ = bits.significand;
        signAndExponent_ = bits.signAndExponent;
    }
    explicit constexpr operator long double() const {
        return __builtin_bit_cast(long double, Layout{significand_, signAndExponent_, {}});
    }
#endif

    // The nearest double, ties to even, whatever the control word says.
    explicit operator double() const;

    // Toward zero, as C++ converts a real to an integer: the unit's integer store with chopping,
    // which gives the integer indefinite (the most negative one) and the invalid flag when the
    // value does not fit 64 bits; a narrower type keeps the low bits of that 64-bit result.
    template <std::integral T>
    requires(!std::same_as<T, bool>) explicit operator T() const {
        return static_cast<T>(TruncateToInt64());
    }

    static constexpr SoftReal FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
        SoftReal value;
        value.significand_ = significand;
        value.signAndExponent_ = signAndExponent;
        return value;
    }
    constexpr std::uint64_t Significand() const {
        return significand_;
    }
    constexpr std::uint16_t SignAndExponent() const {
        return signAndExponent_;
    }

    friend SoftReal operator+(SoftReal a, SoftReal b);
    friend SoftReal operator-(SoftReal a, SoftReal b);
    friend SoftReal operator*(SoftReal a, SoftReal b);
    friend SoftReal operator/(SoftReal a, SoftReal b);
    // Flips the sign bit only, of any value, and raises nothing.
    friend constexpr SoftReal operator-(SoftReal a) {
        a.signAndExponent_ ^= 0x8000;
        return a;
    }
    friend constexpr SoftReal operator+(SoftReal a) {
        return a;
    }
    SoftReal& operator+=(SoftReal b) {
        return *this = *this + b;
    }
    SoftReal& operator-=(SoftReal b) {
        return *this = *this - b;
    }
    SoftReal& operator*=(SoftReal b) {
        return *this = *this * b;
    }
    SoftReal& operator/=(SoftReal b) {
        return *this = *this / b;
    }

    // Equality is quiet: only a signalling NaN raises the invalid flag. The orderings raise it for
    // any NaN, as the unit's ordered comparison does.
    friend bool operator==(SoftReal a, SoftReal b);
    friend bool operator<(SoftReal a, SoftReal b);
    friend bool operator<=(SoftReal a, SoftReal b);
    friend bool operator>(SoftReal a, SoftReal b) {
        return b < a;
    }
    friend bool operator>=(SoftReal a, SoftReal b) {
        return b <= a;
    }

private:
    struct Layout {
        std::uint64_t significand;
        std::uint16_t signAndExponent;
        std::uint16_t padding[3];
    };

    static constexpr SoftReal FromInteger(std::uint64_t magnitude, bool negative) {
        if (magnitude == 0)
            return FromBits(0, 0); // the unit loads both zeros of an integer as +0
        const int shift = std::countl_zero(magnitude);
        return FromBits(std::uint16_t((negative ? 0x8000 : 0) | (16383 + 63 - shift)),
                        magnitude << shift);
    }

    // A binary float of exponentBits and fractionBits, its bits right-aligned in `bits`.
    static constexpr SoftReal FromNarrower(std::uint64_t bits, int exponentBits, int fractionBits) {
        const int bias = (1 << (exponentBits - 1)) - 1;
        const int all = (1 << exponentBits) - 1;
        const bool negative = (bits >> (exponentBits + fractionBits)) & 1;
        const int exponent = int((bits >> fractionBits) & unsigned(all));
        const std::uint64_t fraction = bits & ((std::uint64_t(1) << fractionBits) - 1);
        const std::uint16_t sign = negative ? 0x8000 : 0;
        const std::uint64_t aligned = fraction << (63 - fractionBits);
        if (exponent == all) // infinity, or a NaN with its payload and the quiet bit set
            return FromBits(sign | 0x7FFF,
                            (std::uint64_t(1) << 63) | (fraction ? aligned | (1ULL << 62) : 0));
        if (exponent == 0) {
            if (fraction == 0)
                return FromBits(sign, 0);
            const int shift = std::countl_zero(aligned); // a subnormal becomes normal
            return FromBits(std::uint16_t(sign | (16383 - bias + 1 - shift)), aligned << shift);
        }
        return FromBits(std::uint16_t(sign | (16383 - bias + exponent)),
                        (std::uint64_t(1) << 63) | aligned);
    }

    std::int64_t TruncateToInt64() const;

    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;
};

static_assert(sizeof(SoftReal) == 16 && std::is_trivially_copyable_v<SoftReal>);

namespace soft {

constexpr SoftReal Abs(SoftReal a) {
    return SoftReal::FromBits(a.SignAndExponent() & 0x7FFF, a.Significand());
}
constexpr bool SignBit(SoftReal a) {
    return a.SignAndExponent() & 0x8000;
}
// NaN counts every value of the all-ones exponent that is not an infinity, and the encodings the
// unit refuses (unnormals, pseudo-NaNs, pseudo-infinities): none of them is a number.
bool IsNaN(SoftReal a);
bool IsInfinite(SoftReal a);
bool IsFinite(SoftReal a);

SoftReal Sqrt(SoftReal a);
// To an integer in the control word's rounding, as the unit's frndint.
SoftReal RoundToIntegral(SoftReal a);
// To a 64-bit integer in the control word's rounding, as the unit's integer store: a NaN, an
// infinity or a result beyond the 64-bit range gives the integer indefinite, INT64_MIN, and the
// invalid flag.
std::int64_t RoundToInt64(SoftReal a);

// The unit's sine, modelled: the argument reduced exactly by the unit's 66-bit pi, then the sine
// of what is left, correctly rounded. Like the unit, an argument of magnitude 2^63 or more comes
// back unchanged (the unit reports it out of range).
SoftReal Sin(SoftReal a);
// The arc tangent, correctly rounded.
SoftReal ArcTan(SoftReal a);

} // namespace soft

template <> class std::numeric_limits<SoftReal> {
public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool has_signaling_NaN = true;
    static constexpr std::float_denorm_style has_denorm = std::denorm_present;
    static constexpr bool has_denorm_loss = false;
    static constexpr std::float_round_style round_style = std::round_to_nearest;
    static constexpr bool is_iec559 = true;
    static constexpr bool is_bounded = true;
    static constexpr bool is_modulo = false;
    static constexpr int digits = 64;
    static constexpr int digits10 = 18;
    static constexpr int max_digits10 = 21;
    static constexpr int radix = 2;
    static constexpr int min_exponent = -16381;
    static constexpr int min_exponent10 = -4931;
    static constexpr int max_exponent = 16384;
    static constexpr int max_exponent10 = 4932;
    static constexpr bool traps = false;
    static constexpr bool tinyness_before = false;

    static constexpr SoftReal min() noexcept { return SoftReal::FromBits(0x0001, 1ULL << 63); }
    static constexpr SoftReal max() noexcept { return SoftReal::FromBits(0x7FFE, ~0ULL); }
    static constexpr SoftReal lowest() noexcept { return SoftReal::FromBits(0xFFFE, ~0ULL); }
    static constexpr SoftReal epsilon() noexcept { return SoftReal::FromBits(0x3FC0, 1ULL << 63); }
    static constexpr SoftReal round_error() noexcept {
        return SoftReal::FromBits(0x3FFE, 1ULL << 63);
    }
    static constexpr SoftReal infinity() noexcept { return SoftReal::FromBits(0x7FFF, 1ULL << 63); }
    static constexpr SoftReal quiet_NaN() noexcept {
        return SoftReal::FromBits(0x7FFF, 3ULL << 62);
    }
    static constexpr SoftReal signaling_NaN() noexcept {
        return SoftReal::FromBits(0x7FFF, (1ULL << 63) | (1ULL << 61));
    }
    static constexpr SoftReal denorm_min() noexcept { return SoftReal::FromBits(0, 1); }
};
