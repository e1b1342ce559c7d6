#include "numtext/DecimalForm.h"

#include "numtext/PowersOfTen.h"

#include <algorithm>
#include <cstring>

namespace numtext {

namespace {

constexpr std::int64_t kTenTo17 = 100000000000000000;
constexpr std::int64_t kTenTo18 = 1000000000000000000;

struct Parts {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
};

Parts Split(Real value) {
    Parts parts;
    std::memcpy(&parts.significand, &value, 8);
    std::memcpy(&parts.signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return parts;
}

// Rounds to an integer in the current rounding mode (to nearest, ties to even). value is in
// [1e17, 1e18] here, well inside the 64-bit range.
std::int64_t RoundToInteger(Real value) {
    std::int64_t result;
    asm("fistpll %0" : "=m"(result) : "t"(value) : "st");
    return result;
}

// floor(b × log10 2) for |b| ≤ 16500: 1292913986 / 2^32 is log10 2 closely enough.
int FloorLog10OfPowerOfTwo(int b) {
    return int((std::int64_t(b) * 1292913986) >> 32);
}

// The 18 raw digits of x = |v| (normal), as N and E with 10^17 ≤ N < 10^18 and
// 10^(E-1) ≤ x < 10^E, N = x × 10^(18-E) scaled and rounded to an integer.
void RawDigits(Real x, unsigned biasedExponent, std::int64_t& n, int& exponent) {
    // 2^b ≤ x < 2^(b+1) leaves E one of two values: j + 1, or j + 2 when x ≥ 10^(j+1).
    int e = FloorLog10OfPowerOfTwo(int(biasedExponent) - 16383) + 1;
    Real scaled = ScaleByPowerOfTen(x, 18 - e);
    // The scaling is off by at most six roundings of 2^-64, a third of a unit in N's last digit.
    // So where this test and the exact comparison of x with 10^E disagree, x lies within that
    // third of 10^E, and both choices of E round to the same N and E after the carry below.
    if (scaled >= Real(kTenTo18)) {
        ++e;
        scaled = ScaleByPowerOfTen(x, 18 - e);
    }
    n = RoundToInteger(scaled);
    if (n == kTenTo18) {
        n = kTenTo17;
        ++e;
    }
    exponent = e;
}

} // namespace

DecimalForm MakeDecimalForm(Real value, int precision, std::int64_t decimals) {
    DecimalForm form;
    const Parts parts = Split(value);
    const unsigned biasedExponent = parts.signAndExponent & 0x7FFF;
    const bool integerBit = parts.significand >> 63;
    if (biasedExponent == 0)
        return form; // zero or subnormal
    if (biasedExponent == 0x7FFF) {
        const bool infinity = integerBit && (parts.significand << 1) == 0;
        form.kind = infinity ? DecimalForm::Kind::Infinity : DecimalForm::Kind::NaN;
        return form;
    }
    if (!integerBit) {
        // An unnormal: no arithmetic yields one, and the unit treats it as invalid.
        form.kind = DecimalForm::Kind::NaN;
        return form;
    }
    form.negative = parts.signAndExponent & 0x8000;

    std::int64_t n;
    int e;
    RawDigits(value < 0 ? -value : value, biasedExponent, n, e);
    char raw[kMaxDigits];
    for (int i = kMaxDigits - 1; i >= 0; --i, n /= 10)
        raw[i] = char('0' + n % 10);

    const std::int64_t limit = decimals == kNoDecimalsLimit ? kMaxDigits : e + decimals;
    if (limit < 0)
        return DecimalForm{}; // rounds to zero, which is never negative
    const int keep = int(std::min<std::int64_t>(limit, ClampPrecision(precision)));

    if (keep < kMaxDigits && raw[keep] >= '5') {
        // Half up, away from zero, on the 18-digit form.
        int last = keep - 1;
        while (last >= 0 && raw[last] == '9')
            --last;
        if (last < 0) {
            raw[0] = '1';
            form.count = 1;
            ++e;
        } else {
            ++raw[last];
            form.count = last + 1;
        }
    } else {
        form.count = keep;
        while (form.count > 0 && raw[form.count - 1] == '0')
            --form.count;
        if (form.count == 0)
            return DecimalForm{}; // rounds to zero, which is never negative
    }
    form.exponent = std::int16_t(e);
    std::memcpy(form.digits, raw, form.count);
    return form;
}

} // namespace numtext
