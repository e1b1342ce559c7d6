// Operands for comparing the software real with the unit: raw encodings of every kind, and
// values placed where rounding is hard — halfway and near-halfway significands for each
// precision, significands that carry out when rounded, exponents at the denormal and overflow
// edges, and second operands close to the first, for cancellation and for carries.
#pragma once

#include "tests/softreal/SoftRealDiff.h"

#include <algorithm>
#include <cstdint>

namespace softdiff {

// Draws from a source of 64-bit words: a fuzzer's bytes or a seeded generator.
template <class Source> class OperandMaker {
public:
    explicit OperandMaker(Source& source) : source_(source) {}

    std::uint16_t Control() {
        // Any precision (00, 01 reserved, 10, 11) and rounding field, all exceptions masked.
        return std::uint16_t(0x037F & ~0x0F00) | std::uint16_t((source_.Next() & 0xF) << 8);
    }

    Bits First() { return Make(source_.Next()); }

    // A second operand: independent, or near the first (the same exponent or one off, a
    // significand a few units away, the first scaled by a power of two).
    Bits Second(Bits first) {
        const std::uint64_t choice = source_.Next();
        switch (choice % 4) {
        case 0: {
            Bits b = first;
            b.significand += std::int64_t(source_.Next() % 17) - 8;
            b.signAndExponent ^= std::uint16_t(((choice >> 8) & 1) << 15);
            b.signAndExponent += std::uint16_t(int((choice >> 9) % 3) - 1);
            return Canonical(b);
        }
        case 1: {
            Bits b = first;
            b.signAndExponent = std::uint16_t(b.signAndExponent + (source_.Next() % 130) - 65);
            return Canonical(b);
        }
        default:
            return Make(choice >> 2);
        }
    }

private:
    Bits Make(std::uint64_t choice) {
        const std::uint64_t raw = source_.Next();
        const std::uint64_t sign = (choice >> 8) & 1 ? 0x8000 : 0;
        switch (choice % 8) {
        case 0: // any ten bytes, unsupported encodings included
            return {std::uint16_t(source_.Next()), raw};
        case 1: // an edge exponent
            return Canonical({std::uint16_t(sign | EdgeExponent(choice >> 16)), raw});
        case 2: // a hard significand near 1
            return Canonical({std::uint16_t(sign | (16383 + int((choice >> 16) % 9) - 4)),
                              HardSignificand(raw)});
        case 3: // a hard significand at an edge exponent
            return Canonical(
                {std::uint16_t(sign | EdgeExponent(choice >> 16)), HardSignificand(raw)});
        case 4: // a small integer, or its reciprocal's neighbourhood
            return BitsOf(SoftReal(std::int64_t(raw % 2001) - 1000));
        case 5: // zeros, infinities, NaNs
            return Special(sign, raw);
        default: // any canonical value
            return Canonical({std::uint16_t(source_.Next()), raw});
        }
    }

    static int EdgeExponent(std::uint64_t choice) {
        static const int kEdges[] = {0,           1,          2,          63,         64,
                                     65,          16383 - 64, 16383 + 62, 16383 + 63, 16383 + 64,
                                     0x7FFE - 64, 0x7FFD,     0x7FFE,     16383};
        const int edge = kEdges[choice % (sizeof kEdges / sizeof kEdges[0])];
        return std::max(0, std::min(0x7FFE, edge + int((choice >> 8) % 5) - 2));
    }

    // A significand whose bits below 24, 53 or 64 kept ones are a half, just above or below
    // one, or all ones (a carry out when rounded up).
    static std::uint64_t HardSignificand(std::uint64_t raw) {
        static const int kDropped[] = {40, 11, 1, 2, 3};
        const int dropped = kDropped[(raw >> 60) % 5];
        const std::uint64_t half = 1ULL << (dropped - 1);
        const std::uint64_t low = (1ULL << dropped) - 1;
        std::uint64_t s = raw & ~low;
        switch ((raw >> 56) & 7) {
        case 0:
            s |= half;
            break;
        case 1:
            s |= half + 1;
            break;
        case 2:
            s |= half - 1;
            break;
        case 3:
            s = ~0ULL - (raw & 7);
            break;
        case 4:
            s = (1ULL << 63) | (raw & 0xFF);
            break;
        default:
            s = raw;
        }
        return s | (1ULL << 63);
    }

    static Bits Special(std::uint64_t sign, std::uint64_t raw) {
        switch (raw % 6) {
        case 0:
            return {std::uint16_t(sign), 0};
        case 1:
            return {std::uint16_t(sign | 0x7FFF), 1ULL << 63};
        case 2: // a quiet NaN with a payload
            return {std::uint16_t(sign | 0x7FFF), (3ULL << 62) | (raw >> 8)};
        case 3: // a signalling NaN
            return {std::uint16_t(sign | 0x7FFF), (1ULL << 63) | ((raw >> 8) | 1) >> 2};
        case 4: // the smallest denormal, or a pseudo-denormal
            return {std::uint16_t(sign), raw & 1 ? 1ULL : (1ULL << 63) | (raw >> 40)};
        default: // the default NaN
            return {0xFFFF, 3ULL << 62};
        }
    }

    // The integer bit as the exponent wants it: no unnormals or pseudo-NaNs.
    static Bits Canonical(Bits b) {
        if (b.signAndExponent & 0x7FFF)
            b.significand |= 1ULL << 63;
        else
            b.significand &= ~(1ULL << 63);
        return b;
    }

    Source& source_;
};

} // namespace softdiff
