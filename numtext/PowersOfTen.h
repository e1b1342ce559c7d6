// Scaling by a power of ten, the same way for reading and for writing: 10^k is applied as up to
// three factors, 10^(k mod 32), 10^(32 ((k div 32) mod 16)) and 10^(512 (k div 512)), each the
// 80-bit real nearest to that power, each step rounded. 10^0 to 10^27 are exact, so a scale of
// at most 27 is one exact step.
#pragma once

#include "base/Real.h"

#include <cstdint>

namespace numtext {

extern const Real kPowersOfTenUnits[32];       // 10^0 .. 10^31
extern const Real kPowersOfTenThirtyTwos[16];  // 10^0, 10^32 .. 10^480
extern const Real kPowersOfTenFiveTwelves[10]; // 10^0, 10^512 .. 10^4608

// x × 10^scale for scale > 0, x / 10^(-scale) for scale < 0.
inline Real ScaleByPowerOfTen(Real x, std::int64_t scale) {
    const bool up = scale > 0;
    std::uint64_t k = up ? std::uint64_t(scale) : -std::uint64_t(scale);
    auto apply = [&](Real factor) { x = up ? x * factor : x / factor; };
    if (const unsigned units = k % 32)
        apply(kPowersOfTenUnits[units]);
    if (const unsigned thirtyTwos = (k / 32) % 16)
        apply(kPowersOfTenThirtyTwos[thirtyTwos]);
    std::uint64_t fiveTwelves = k / 512;
    // Beyond 10^5119 the factors run out (only a text with over a hundred digits after the mark
    // gets here); the rest is applied in steps of 10^4608, and a zero needs no more.
    while (fiveTwelves > 9 && x != 0) {
        apply(kPowersOfTenFiveTwelves[9]);
        fiveTwelves -= 9;
    }
    if (fiveTwelves != 0)
        apply(kPowersOfTenFiveTwelves[fiveTwelves]);
    return x;
}

} // namespace numtext
