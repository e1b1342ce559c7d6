// One operation of the software real against the same instruction of the x87 unit, in a given
// control word: the same bits and the same exception flags, or a report of both and an abort.
// Shared by the fuzz target and the long campaign.
#pragma once

#include "base/SoftReal.h"
#include "tests/softreal/X87Unit.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace softdiff {

enum class Operation {
    Add,
    Subtract,
    Multiply,
    Divide,
    SquareRoot,
    RoundToIntegral,
    StoreInt64,
    Truncate,
    Less,
    LessOrEqual,
    Equal,
    ToDouble,
    FromInt64,
    FromDouble,
    Sine,
    ArcTangent,
    Count
};

inline const char* Name(Operation op) {
    static const char* const kNames[] = {"add",        "subtract",    "multiply", "divide",
                                         "sqrt",       "frndint",     "fistp",    "truncate",
                                         "less",       "less-equal",  "equal",    "to double",
                                         "from int64", "from double", "sine",     "arc tangent"};
    return kNames[int(op)];
}

struct Bits {
    std::uint16_t signAndExponent;
    std::uint64_t significand;
    bool operator==(const Bits&) const = default;
};

inline Bits BitsOf(long double v) {
    Bits b;
    std::memcpy(&b.significand, &v, 8);
    std::memcpy(&b.signAndExponent, reinterpret_cast<const char*>(&v) + 8, 2);
    return b;
}

inline Bits BitsOf(SoftReal v) {
    return {v.SignAndExponent(), v.Significand()};
}

inline long double FromBits(Bits b) {
    long double v = 0;
    std::memcpy(&v, &b.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &b.signAndExponent, 2);
    return v;
}

// The software unit's state for one operation: the control word, no flags.
inline void EnterSoftUnit(std::uint16_t control) {
    softfpu::gState.control = control;
    softfpu::gState.status = 0;
}

inline std::uint16_t SoftFlags() {
    return softfpu::gState.status & x87::kExceptionFlags;
}

// What one side gave: a real, an integer or an order, and the flags.
struct Outcome {
    Bits bits{};
    std::int64_t integer = 0;
    std::uint16_t flags = 0;
    bool operator==(const Outcome&) const = default;
};

[[noreturn]] inline void Report(Operation op, Bits a, Bits b, std::uint16_t control,
                                const Outcome& unit, const Outcome& soft) {
    std::fprintf(stderr,
                 "%s, control %04x: a %04x:%016llx b %04x:%016llx\n"
                 "  unit     %04x:%016llx int %lld flags %02x\n"
                 "  software %04x:%016llx int %lld flags %02x\n",
                 Name(op), control, a.signAndExponent, (unsigned long long)a.significand,
                 b.signAndExponent, (unsigned long long)b.significand, unit.bits.signAndExponent,
                 (unsigned long long)unit.bits.significand, (long long)unit.integer, unit.flags,
                 soft.bits.signAndExponent, (unsigned long long)soft.bits.significand,
                 (long long)soft.integer, soft.flags);
    std::abort();
}

// The distance in units of the last place between two finite reals of the same sign, or a large
// number when they are not such.
inline std::uint64_t UlpsApart(Bits x, Bits y) {
    if ((x.signAndExponent ^ y.signAndExponent) & 0x8000)
        return x.significand == 0 && y.significand == 0 ? 0 : ~0ULL;
    // Within one sign the encodings of normal reals order as integers do, once the integer bit
    // is dropped and the exponent takes its place.
    auto ordinal = [](Bits v) {
        return (std::uint64_t(v.signAndExponent & 0x7FFF) << 63) + (v.significand & ~(1ULL << 63));
    };
    const std::uint64_t a = ordinal(x), b = ordinal(y);
    return a > b ? a - b : b - a;
}

// Runs op on both sides and compares. The sine and the arc tangent are models of the unit's
// instructions, allowed one unit in the last place; the function returns whether they differed.
inline bool Compare(Operation op, Bits aBits, Bits bBits, std::uint16_t control) {
    const long double a = FromBits(aBits), b = FromBits(bBits);
    const SoftReal sa = SoftReal::FromBits(aBits.signAndExponent, aBits.significand);
    const SoftReal sb = SoftReal::FromBits(bBits.signAndExponent, bBits.significand);
    Outcome unit, soft;
    auto real = [](const x87::Result& r, Outcome& o) {
        o.bits = BitsOf(r.value);
        o.flags = r.flags;
    };
    EnterSoftUnit(control);
    switch (op) {
    case Operation::Add:
        real(x87::Add(a, b, control), unit);
        soft.bits = BitsOf(sa + sb);
        break;
    case Operation::Subtract:
        real(x87::Subtract(a, b, control), unit);
        soft.bits = BitsOf(sa - sb);
        break;
    case Operation::Multiply:
        real(x87::Multiply(a, b, control), unit);
        soft.bits = BitsOf(sa * sb);
        break;
    case Operation::Divide:
        real(x87::Divide(a, b, control), unit);
        soft.bits = BitsOf(sa / sb);
        break;
    case Operation::SquareRoot:
        real(x87::SquareRoot(a, control), unit);
        soft.bits = BitsOf(soft::Sqrt(sa));
        break;
    case Operation::RoundToIntegral:
        real(x87::RoundToIntegral(a, control), unit);
        soft.bits = BitsOf(soft::RoundToIntegral(sa));
        break;
    case Operation::StoreInt64:
        unit.integer = x87::StoreInt64(a, control, unit.flags);
        soft.integer = soft::RoundToInt64(sa);
        break;
    case Operation::Truncate:
        // C++'s conversion: the integer store with chopping, whatever the rounding field says.
        unit.integer = x87::StoreInt64(a, control | 0x0C00, unit.flags);
        soft.integer = static_cast<std::int64_t>(sa);
        break;
    case Operation::Less:
        unit.integer = x87::Compare(a, b, true, unit.flags) == -1;
        soft.integer = sa < sb;
        break;
    case Operation::LessOrEqual: {
        const int order = x87::Compare(a, b, true, unit.flags);
        unit.integer = order == -1 || order == 0;
        soft.integer = sa <= sb;
        break;
    }
    case Operation::Equal:
        unit.integer = x87::Compare(a, b, false, unit.flags) == 0;
        soft.integer = sa == sb;
        break;
    case Operation::ToDouble: {
        // The software conversion rounds to nearest: compare in that mode only.
        const auto nearest = std::uint16_t(control & ~0x0C00);
        unit.integer = std::bit_cast<std::int64_t>(x87::StoreDouble(a, nearest, unit.flags));
        soft.integer = std::bit_cast<std::int64_t>(double(sa));
        unit.flags = 0; // the flags of the conversion are not modelled
        break;
    }
    case Operation::FromInt64: {
        const auto n = std::int64_t(aBits.significand);
        unit.bits = BitsOf(static_cast<long double>(n));
        soft.bits = BitsOf(SoftReal(n));
        break;
    }
    case Operation::FromDouble: {
        const double d = std::bit_cast<double>(aBits.significand);
        unit.bits = BitsOf(static_cast<long double>(d));
        soft.bits = BitsOf(SoftReal(d));
        break;
    }
    case Operation::Sine:
    case Operation::ArcTangent: {
        // Modelled in the program's mode only: 64 bits, to nearest.
        EnterSoftUnit(0x037F);
        real(op == Operation::Sine ? x87::Sine(a, 0x037F) : x87::ArcTangent(a, 0x037F), unit);
        soft.bits = BitsOf(op == Operation::Sine ? soft::Sin(sa) : soft::ArcTan(sa));
        soft.flags = SoftFlags();
        if (unit.bits == soft.bits)
            return false;
        // One unit apart at most, both numbers; the flags of the instructions are not modelled.
        const bool finite = (unit.bits.signAndExponent & 0x7FFF) != 0x7FFF;
        if (!finite || UlpsApart(unit.bits, soft.bits) > 1)
            Report(op, aBits, bBits, 0x037F, unit, soft);
        return true;
    }
    case Operation::Count:
        break;
    }
    if (op != Operation::ToDouble)
        soft.flags = SoftFlags();
    if (!(unit == soft))
        Report(op, aBits, bBits, control, unit, soft);
    return false;
}

} // namespace softdiff
