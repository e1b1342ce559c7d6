#include "base/SoftRounding.h"

#include <algorithm>

namespace softreal {

using namespace fpu;

using namespace fpu;

Operand Unpack(SoftReal a, std::uint16_t& flags) {
    const bool negative = a.SignAndExponent() & 0x8000;
    const int exponent = a.SignAndExponent() & kSpecialExponent;
    const std::uint64_t significand = a.Significand();
    const bool integerBit = significand & kIntegerBit;
    if (exponent == kSpecialExponent) {
        if (!integerBit)
            return {Kind::Unsupported, negative, exponent, significand};
        if ((significand << 1) == 0)
            return {Kind::Infinity, negative, exponent, significand};
        const Kind nan = significand & kQuietBit ? Kind::QuietNaN : Kind::SignalingNaN;
        return {nan, negative, exponent, significand};
    }
    if (exponent == 0) {
        if (significand == 0)
            return {Kind::Zero, negative, 0, 0};
        // A denormal is significand × 2^(1 - kBias - 63); a pseudo-denormal, its integer bit
        // set, is read with that same scale, so as the normal of exponent 1.
        flags |= kDenormal;
        const int shift = std::countl_zero(significand);
        return {Kind::Finite, negative, 1 - shift, significand << shift};
    }
    if (!integerBit)
        return {Kind::Unsupported, negative, exponent, significand};
    return {Kind::Finite, negative, exponent, significand};
}

Mode CurrentMode() {
    const unsigned control = softfpu::gState.control;
    const unsigned precision = (control >> 8) & 3;
    return {precision == 0 ? 24 : precision == 2 ? 53 : 64, Rounding((control >> 10) & 3)};
}

Rounded RoundTo(U128 x, int d, bool negative, Rounding rounding) {
    U128 count = 0, rest = x;
    bool aboveHalf = false, atHalf = false;
    if (d < 128) {
        count = x >> d;
        rest = x & ((U128(1) << d) - 1);
    }
    if (d <= 128) {
        const U128 half = U128(1) << (d - 1);
        aboveHalf = rest > half;
        atHalf = rest == half;
    } // beyond, x lies below half a unit
    bool up = false;
    switch (rounding) {
    case Rounding::Nearest:
        up = aboveHalf || (atHalf && (count & 1));
        break;
    case Rounding::Down:
        up = negative && rest != 0;
        break;
    case Rounding::Up:
        up = !negative && rest != 0;
        break;
    case Rounding::TowardZero:
        break;
    }
    return {count + up, rest != 0};
}

namespace {

bool RoundsAwayFromZero(bool negative, Rounding rounding) {
    return rounding == Rounding::Nearest || (rounding == Rounding::Up && !negative) ||
           (rounding == Rounding::Down && negative);
}

} // namespace

SoftReal RoundPack(bool negative, int exponent, std::uint64_t significand, std::uint64_t extra,
                   Mode mode, std::uint16_t& flags) {
    const int drop = 64 - mode.precision;
    const U128 x = (U128(significand) << 64) | extra;
    if (exponent >= 1) {
        const Rounded r = RoundTo(x, 64 + drop, negative, mode.rounding);
        std::uint64_t kept = std::uint64_t(r.count) << drop;
        if (r.count >> (64 - drop)) { // carried out of the significand
            kept = kIntegerBit;
            ++exponent;
        }
        if (exponent >= kSpecialExponent) {
            // Masked overflow: infinity, or the largest finite value when rounding toward zero.
            flags |= kOverflow | kInexact;
            if (RoundsAwayFromZero(negative, mode.rounding))
                return Pack(negative, kSpecialExponent, kIntegerBit);
            return Pack(negative, kSpecialExponent - 1, ~std::uint64_t(0) << drop);
        }
        if (r.inexact)
            flags |= kInexact;
        return Pack(negative, exponent, kept);
    }

    // Below the normal range: the unit decides tininess after rounding to its precision with the
    // exponent unbounded, which only an exponent of 0 can escape by a carry.
    bool tiny = true;
    if (exponent == 0)
        tiny = !(RoundTo(x, 64 + drop, negative, mode.rounding).count >> (64 - drop));
    // The denormal keeps the bits of its 64-bit field from 2^(1 - kBias - 63) up, less those the
    // precision drops at the bottom of that field: the unit counts the precision from the field's
    // top, not from the value's first bit.
    const int shift = 1 - exponent;
    const int lowest = drop + shift;
    const Rounded r = RoundTo(x, 64 + std::min(lowest, 65), negative, mode.rounding);
    const std::uint64_t kept = std::uint64_t(r.count) << drop;
    if (r.inexact) {
        flags |= kInexact;
        if (tiny)
            flags |= kUnderflow;
    }
    // Rounding up to 2^63 there reaches the smallest normal.
    return Pack(negative, kept & kIntegerBit ? 1 : 0, kept);
}

bool SpecialResult(SoftReal a, const Operand& ua, const SoftReal* b, const Operand* ub,
                   std::uint16_t& flags, SoftReal& result) {
    const bool bUnsupported = ub && ub->kind == Kind::Unsupported;
    if (ua.kind == Kind::Unsupported || bUnsupported) {
        flags = kInvalid; // no denormal flag beside it
        result = kDefaultNaN;
        return true;
    }
    const bool aNaN = ua.IsNaN(), bNaN = ub && ub->IsNaN();
    if (!aNaN && !bNaN)
        return false;
    // With a NaN the unit raises no denormal flag, only the invalid one for a signalling NaN.
    const bool signals = ua.kind == Kind::SignalingNaN || (ub && ub->kind == Kind::SignalingNaN);
    flags = signals ? kInvalid : 0;
    // Of two NaNs, a quiet one before a signalling one, then the larger significand, then the
    // positive one.
    const SoftReal* chosen = aNaN ? &a : b;
    if (aNaN && bNaN) {
        const bool aQuiet = ua.kind == Kind::QuietNaN, bQuiet = ub->kind == Kind::QuietNaN;
        if (aQuiet != bQuiet)
            chosen = aQuiet ? &a : b;
        else if (a.Significand() != b->Significand())
            chosen = a.Significand() > b->Significand() ? &a : b;
        else
            chosen = ua.negative ? b : &a;
    }
    result = SoftReal::FromBits(chosen->SignAndExponent(), chosen->Significand() | kQuietBit);
    return true;
}

} // namespace softreal
