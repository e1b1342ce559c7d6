#include "base/SoftReal.h"

#include "base/SoftRounding.h"

#include <algorithm>

namespace softreal {

using namespace fpu;

namespace {

// An exact zero result of a sum: positive, except when rounding down.
SoftReal ZeroSum(bool aNegative, bool bNegative, Rounding rounding) {
    if (aNegative == bNegative)
        return Pack(aNegative, 0, 0);
    return Pack(rounding == Rounding::Down, 0, 0);
}

SoftReal Add(SoftReal a, SoftReal b, bool subtract) {
    std::uint16_t flags = 0;
    Operand ua = Unpack(a, flags), ub = Unpack(b, flags);
    SoftReal result;
    if (SpecialResult(a, ua, &b, &ub, flags, result)) {
        softfpu::Raise(flags);
        return result;
    }
    ub.negative ^= subtract;
    const Mode mode = CurrentMode();
    if (ua.kind == Kind::Infinity || ub.kind == Kind::Infinity) {
        if (ua.kind == Kind::Infinity && ub.kind == Kind::Infinity && ua.negative != ub.negative) {
            flags |= kInvalid;
            result = kDefaultNaN;
        } else {
            result = Pack(ua.kind == Kind::Infinity ? ua.negative : ub.negative, kSpecialExponent,
                          kIntegerBit);
        }
    } else if (ua.kind == Kind::Zero && ub.kind == Kind::Zero) {
        result = ZeroSum(ua.negative, ub.negative, mode.rounding);
    } else if (ua.kind == Kind::Zero || ub.kind == Kind::Zero) {
        // The other operand alone, rounded to the precision (and flagged if tiny).
        const Operand& u = ua.kind == Kind::Zero ? ub : ua;
        result = RoundPack(u.negative, u.exponent, u.significand, 0, mode, flags);
    } else {
        // The larger magnitude first; the smaller shifted to it, its dropped bits kept as one.
        if (ua.exponent < ub.exponent ||
            (ua.exponent == ub.exponent && ua.significand < ub.significand))
            std::swap(ua, ub);
        const int distance = ua.exponent - ub.exponent;
        const U128 larger = U128(ua.significand) << 64;
        U128 smaller = U128(ub.significand) << 64;
        if (distance >= 128)
            smaller = 1;
        else if (distance > 0)
            smaller = (smaller >> distance) | ((smaller << (128 - distance)) != 0);
        int exponent = ua.exponent;
        U128 sum;
        if (ua.negative == ub.negative) {
            sum = larger + smaller;
            if (sum < larger) { // carried out of 128 bits
                sum = (sum >> 1) | (sum & 1) | (U128(1) << 127);
                ++exponent;
            }
        } else {
            sum = larger - smaller;
            if (sum == 0) {
                softfpu::Raise(flags);
                return ZeroSum(false, true, mode.rounding);
            }
            const int shift = CountLeadingZeros(sum);
            sum <<= shift;
            exponent -= shift;
        }
        result = RoundPack(ua.negative, exponent, std::uint64_t(sum >> 64), std::uint64_t(sum),
                           mode, flags);
    }
    softfpu::Raise(flags);
    return result;
}

} // namespace

} // namespace softreal

using namespace softreal;
using namespace fpu;

SoftReal operator+(SoftReal a, SoftReal b) {
    return Add(a, b, false);
}

SoftReal operator-(SoftReal a, SoftReal b) {
    return Add(a, b, true);
}

SoftReal operator*(SoftReal a, SoftReal b) {
    std::uint16_t flags = 0;
    const Operand ua = Unpack(a, flags), ub = Unpack(b, flags);
    SoftReal result;
    if (SpecialResult(a, ua, &b, &ub, flags, result)) {
        softfpu::Raise(flags);
        return result;
    }
    const bool negative = ua.negative != ub.negative;
    const bool aInfinite = ua.kind == Kind::Infinity, bInfinite = ub.kind == Kind::Infinity;
    const bool aZero = ua.kind == Kind::Zero, bZero = ub.kind == Kind::Zero;
    if ((aInfinite && bZero) || (aZero && bInfinite)) {
        flags |= kInvalid;
        result = kDefaultNaN;
    } else if (aInfinite || bInfinite) {
        result = Pack(negative, kSpecialExponent, kIntegerBit);
    } else if (aZero || bZero) {
        result = Pack(negative, 0, 0);
    } else {
        // Two significands in [2^63, 2^64) make a product in [2^126, 2^128).
        U128 product = U128(ua.significand) * ub.significand;
        int exponent = ua.exponent + ub.exponent - kBias + 1;
        if (!(product >> 127)) {
            product <<= 1;
            --exponent;
        }
        result = RoundPack(negative, exponent, std::uint64_t(product >> 64), std::uint64_t(product),
                           CurrentMode(), flags);
    }
    softfpu::Raise(flags);
    return result;
}

SoftReal operator/(SoftReal a, SoftReal b) {
    std::uint16_t flags = 0;
    const Operand ua = Unpack(a, flags), ub = Unpack(b, flags);
    SoftReal result;
    if (SpecialResult(a, ua, &b, &ub, flags, result)) {
        softfpu::Raise(flags);
        return result;
    }
    const bool negative = ua.negative != ub.negative;
    const bool aInfinite = ua.kind == Kind::Infinity, bInfinite = ub.kind == Kind::Infinity;
    const bool aZero = ua.kind == Kind::Zero, bZero = ub.kind == Kind::Zero;
    if ((aInfinite && bInfinite) || (aZero && bZero)) {
        flags |= kInvalid;
        result = kDefaultNaN;
    } else if (aInfinite) {
        result = Pack(negative, kSpecialExponent, kIntegerBit);
    } else if (bZero) {
        flags = kZeroDivide; // and no denormal flag
        result = Pack(negative, kSpecialExponent, kIntegerBit);
    } else if (aZero || bInfinite) {
        result = Pack(negative, 0, 0);
    } else {
        // The quotient's 64 leading bits, then 64 more from the remainder, and a sticky bit for
        // whatever remains: a/b × 2^64 lies in [2^63, 2^65).
        U128 numerator = U128(ua.significand) << 64;
        int exponent = ua.exponent - ub.exponent + kBias - 1;
        if (ua.significand >= ub.significand) {
            numerator >>= 1;
            ++exponent;
        }
        const auto quotient = std::uint64_t(numerator / ub.significand);
        const U128 remainder = numerator % ub.significand;
        const U128 next = remainder << 64;
        const auto extra = std::uint64_t(next / ub.significand);
        const bool sticky = next % ub.significand != 0;
        result = RoundPack(negative, exponent, quotient, extra | sticky, CurrentMode(), flags);
    }
    softfpu::Raise(flags);
    return result;
}

namespace {

// -1, 0 or 1 as a is below, equal to or above b; 2 when unordered. Raises the invalid flag for a
// signalling NaN or an unsupported operand, and for any NaN when `ordered`.
int Compare(SoftReal a, SoftReal b, bool ordered) {
    std::uint16_t flags = 0;
    const Operand ua = Unpack(a, flags), ub = Unpack(b, flags);
    const auto unordered = [](const Operand& u) {
        return u.IsNaN() || u.kind == Kind::Unsupported;
    };
    if (unordered(ua) || unordered(ub)) {
        const auto signals = [ordered](const Operand& u) {
            return u.kind != Kind::QuietNaN || ordered;
        };
        // With a NaN the unit raises no denormal flag, only the invalid one when it signals.
        flags = (unordered(ua) && signals(ua)) || (unordered(ub) && signals(ub)) ? kInvalid : 0;
        softfpu::Raise(flags);
        return 2;
    }
    softfpu::Raise(flags);
    const bool aZero = ua.kind == Kind::Zero, bZero = ub.kind == Kind::Zero;
    if (aZero && bZero)
        return 0;
    // Magnitudes in order: zero, finite by exponent then significand, infinity.
    const auto rank = [](const Operand& u) {
        return u.kind == Kind::Zero ? 0 : u.kind == Kind::Finite ? 1 : 2;
    };
    const bool aNegative = !aZero && ua.negative, bNegative = !bZero && ub.negative;
    if (aNegative != bNegative)
        return aNegative ? -1 : 1;
    int magnitude = 0;
    if (rank(ua) != rank(ub))
        magnitude = rank(ua) < rank(ub) ? -1 : 1;
    else if (rank(ua) == 1 && ua.exponent != ub.exponent)
        magnitude = ua.exponent < ub.exponent ? -1 : 1;
    else if (rank(ua) == 1 && ua.significand != ub.significand)
        magnitude = ua.significand < ub.significand ? -1 : 1;
    return aNegative ? -magnitude : magnitude;
}

} // namespace

bool operator==(SoftReal a, SoftReal b) {
    return Compare(a, b, false) == 0;
}

bool operator<(SoftReal a, SoftReal b) {
    return Compare(a, b, true) == -1;
}

bool operator<=(SoftReal a, SoftReal b) {
    const int order = Compare(a, b, true);
    return order == -1 || order == 0;
}

namespace soft {

bool IsNaN(SoftReal a) {
    std::uint16_t flags = 0;
    const Operand u = Unpack(a, flags);
    return u.IsNaN() || u.kind == Kind::Unsupported;
}

bool IsInfinite(SoftReal a) {
    std::uint16_t flags = 0;
    return Unpack(a, flags).kind == Kind::Infinity;
}

bool IsFinite(SoftReal a) {
    std::uint16_t flags = 0;
    const Kind kind = Unpack(a, flags).kind;
    return kind == Kind::Zero || kind == Kind::Finite;
}

SoftReal Sqrt(SoftReal a) {
    std::uint16_t flags = 0;
    const Operand u = Unpack(a, flags);
    SoftReal result;
    if (SpecialResult(a, u, nullptr, nullptr, flags, result)) {
        softfpu::Raise(flags);
        return result;
    }
    if (u.kind == Kind::Zero) {
        result = a; // the square root of -0 is -0
    } else if (u.negative) {
        flags = kInvalid; // and no denormal flag
        result = kDefaultNaN;
    } else if (u.kind == Kind::Infinity) {
        result = a;
    } else {
        // With an even power of two, sqrt(s × 2^(2k)) = sqrt(s) × 2^k: the integer square root of
        // the significand shifted up to 127 or 128 bits has 64 bits.
        const int unbiased = u.exponent - kBias;
        const bool odd = unbiased & 1;
        const U128 n = U128(u.significand) << (odd ? 64 : 63);
        std::uint64_t root = 0;
        for (int bit = 63; bit >= 0; --bit) {
            const std::uint64_t candidate = root | (std::uint64_t(1) << bit);
            if (U128(candidate) * candidate <= n)
                root = candidate;
        }
        // n - root² lies in [0, 2 root]: the root's next bit is 1 when n ≥ (root + 1/2)², that is
        // n - root² > root; no root lands exactly on a half.
        const U128 remainder = n - U128(root) * root;
        const std::uint64_t extra = (remainder > root ? kIntegerBit : 0) | (remainder != 0 ? 1 : 0);
        const int exponent = (unbiased - odd) / 2 + kBias;
        result = RoundPack(false, exponent, root, extra, CurrentMode(), flags);
    }
    softfpu::Raise(flags);
    return result;
}

namespace {

// The integer nearest to a finite non-zero value in the given rounding, as a magnitude; `huge`
// when the value is 2^64 or more, where every value is an integer already.
struct IntegerPart {
    std::uint64_t magnitude;
    bool huge;
    bool inexact;
};

IntegerPart RoundToInteger(const Operand& u, Rounding rounding) {
    const int unbiased = u.exponent - kBias;
    if (unbiased >= 64)
        return {0, true, false};
    if (unbiased >= 63)
        return {u.significand, false, false};
    // The significand's fraction bits: 63 - unbiased, more than 128 for a value below 2^-65.
    const int fractionBits = 63 - unbiased;
    const Rounded r =
        RoundTo(U128(u.significand), std::min(fractionBits, 129), u.negative, rounding);
    return {std::uint64_t(r.count), false, r.inexact}; // below 2^63: no carry past 64 bits
}

} // namespace

SoftReal RoundToIntegral(SoftReal a) {
    std::uint16_t flags = 0;
    const Operand u = Unpack(a, flags);
    SoftReal result;
    if (SpecialResult(a, u, nullptr, nullptr, flags, result)) {
        softfpu::Raise(flags);
        return result;
    }
    result = a;
    if (u.kind == Kind::Finite) {
        const IntegerPart part = RoundToInteger(u, CurrentMode().rounding);
        if (!part.huge) { // else an integer already
            const SoftReal magnitude = part.magnitude;
            result = u.negative ? -magnitude : magnitude; // keeps the sign of a zero result
            if (part.inexact)
                flags |= kInexact;
        }
    }
    softfpu::Raise(flags);
    return result;
}

namespace {

std::int64_t ToInt64(SoftReal a, Rounding rounding) {
    constexpr auto kIndefinite = std::int64_t(std::uint64_t(1) << 63);
    std::uint16_t flags = 0;
    const Operand u = Unpack(a, flags);
    flags = 0; // the integer store raises no denormal flag
    std::int64_t result = 0;
    if (u.kind == Kind::Finite) {
        const IntegerPart part = RoundToInteger(u, rounding);
        const std::uint64_t limit =
            u.negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
        if (part.huge || part.magnitude > limit) {
            flags |= kInvalid;
            result = kIndefinite;
        } else {
            result = std::int64_t(u.negative ? std::uint64_t(0) - part.magnitude : part.magnitude);
            if (part.inexact)
                flags |= kInexact;
        }
    } else if (u.kind != Kind::Zero) {
        flags |= kInvalid;
        result = kIndefinite;
    }
    softfpu::Raise(flags);
    return result;
}

} // namespace

std::int64_t RoundToInt64(SoftReal a) {
    return ToInt64(a, CurrentMode().rounding);
}

} // namespace soft

std::int64_t SoftReal::TruncateToInt64() const {
    return soft::ToInt64(*this, Rounding::TowardZero);
}

SoftReal::operator double() const {
    std::uint16_t flags = 0;
    const Operand u = Unpack(*this, flags);
    const std::uint64_t sign = std::uint64_t(u.negative) << 63;
    switch (u.kind) {
    case Kind::Zero:
        return __builtin_bit_cast(double, sign);
    case Kind::Infinity:
        return __builtin_bit_cast(double, sign | 0x7FF0000000000000);
    case Kind::QuietNaN:
    case Kind::SignalingNaN:
        return __builtin_bit_cast(double, sign | 0x7FF8000000000000 | ((significand_ << 1) >> 12));
    case Kind::Unsupported:
        return __builtin_bit_cast(double, 0xFFF8000000000000);
    case Kind::Finite:
        break;
    }
    // The double's 53 bits start at the value's top bit, or lower where it is subnormal.
    const int unbiased = u.exponent - kBias;
    const int dropped = 11 + std::max(0, -1022 - unbiased);
    const Rounded r =
        RoundTo(U128(u.significand), std::min(dropped, 65), u.negative, Rounding::Nearest);
    // count × 2^(unbiased - 63 + dropped), with count < 2^54
    const int scale = unbiased - 63 + std::min(dropped, 65);
    if (r.count == 0)
        return __builtin_bit_cast(double, sign);
    const int top = 127 - CountLeadingZeros(r.count);
    const int exponent = scale + top; // of the leading bit
    if (exponent > 1023)
        return __builtin_bit_cast(double, sign | 0x7FF0000000000000);
    const auto count = std::uint64_t(r.count);
    if (exponent < -1022) // subnormal: count is in units of 2^-1074
        return __builtin_bit_cast(double, sign | count);
    const std::uint64_t aligned = top > 52 ? count >> (top - 52) : count << (52 - top);
    const std::uint64_t fraction = aligned & ((std::uint64_t(1) << 52) - 1);
    return __builtin_bit_cast(double, sign | (std::uint64_t(exponent + 1023) << 52) | fraction);
}
