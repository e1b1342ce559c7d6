#include "numtext/RawDigits.h"

#include "base/FloatGuard.h"
#include "numtext/PowersOfTen.h"

namespace numtext {

void RawDigitsInUnit(Real x, unsigned biasedExponent, std::int64_t& n, int& e) {
    FloatGuard guard;
    e = detail::FirstExponentGuess(biasedExponent);
    Real scaled = ScaleByPowerOfTen(x, 18 - e);
    if (scaled >= Real(detail::kTenTo18)) {
        ++e;
        scaled = ScaleByPowerOfTen(x, 18 - e);
    }
    // To nearest, ties to even, in the guard's mode; scaled is in [1e17, 1e18], well inside the
    // 64-bit range.
    n = RoundToInt64(scaled);
    detail::CarryAtTenTo18(n, e);
}

} // namespace numtext
