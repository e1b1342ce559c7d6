#include "plot/ToPixel.h"

#include "base/CheckedMath.h"

namespace {

// 32-bit integer arithmetic wraps around, as the machine's does.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrappingSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

} // namespace

std::int32_t ToPixel(std::int32_t a, std::int32_t b, Real min, Real max, Real x) {
    const Real d = WrappingSub(b, a);
    // The multiplication comes before the division.
    const Real q = checked::Div(checked::Mul(d, checked::Sub(x, min)), checked::Sub(max, min));
    return WrappingAdd(a, checked::RoundToInt32(q));
}
