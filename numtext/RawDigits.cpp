#include "numtext/RawDigits.h"

#include "numtext/FloatGuard.h"
#include "numtext/PowersOfTen.h"

namespace numtext {

namespace {

// Rounds to an integer in the current rounding mode (to nearest, ties to even). value is in
// [1e17, 1e18] here, well inside the 64-bit range.
std::int64_t RoundToInteger(Real value) {
    std::int64_t result;
    asm("fistpll %0" : "=m"(result) : "t"(value) : "st");
    return result;
}

} // namespace

void RawDigitsInUnit(Real x, unsigned biasedExponent, std::int64_t& n, int& e) {
    FloatGuard guard;
    e = detail::FirstExponentGuess(biasedExponent);
    Real scaled = ScaleByPowerOfTen(x, 18 - e);
    if (scaled >= Real(detail::kTenTo18)) {
        ++e;
        scaled = ScaleByPowerOfTen(x, 18 - e);
    }
    n = RoundToInteger(scaled);
    detail::CarryAtTenTo18(n, e);
}

} // namespace numtext
