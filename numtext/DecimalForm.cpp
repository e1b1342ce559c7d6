#include "numtext/DecimalForm.h"

#include "base/RealParts.h"
#include "numtext/ExactScaling.h"
#include "numtext/RawDigits.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace numtext {

namespace {

Real AbsoluteValue(const RealParts& parts) {
    return JoinReal({parts.significand, std::uint16_t(parts.BiasedExponent())});
}

constexpr std::uint64_t kPowersOfTen[kMaxDigits + 1] = {1ULL,
                                                        10ULL,
                                                        100ULL,
                                                        1000ULL,
                                                        10000ULL,
                                                        100000ULL,
                                                        1000000ULL,
                                                        10000000ULL,
                                                        100000000ULL,
                                                        1000000000ULL,
                                                        10000000000ULL,
                                                        100000000000ULL,
                                                        1000000000000ULL,
                                                        10000000000000ULL,
                                                        100000000000000ULL,
                                                        1000000000000000ULL,
                                                        10000000000000000ULL,
                                                        100000000000000000ULL,
                                                        1000000000000000000ULL};

inline constexpr auto kPowersOfTenDivisors = [] {
    std::array<detail::Divisor, kMaxDigits + 1> divisors{};
    for (int k = 0; k <= kMaxDigits; ++k)
        divisors[k] = detail::MakeDivisor(kPowersOfTen[k]);
    return divisors;
}();

// n / 10^k for n < 10^18, by multiplication with the reciprocal.
std::uint64_t DivideByPowerOfTen(std::uint64_t n, int k) {
    const detail::Divisor& d = kPowersOfTenDivisors[k];
    const unsigned __int128 shifted = (unsigned __int128)n << d.shift;
    std::uint64_t remainder;
    return detail::Divide(std::uint64_t(shifted >> 64), std::uint64_t(shifted), d, remainder);
}

// The inverse of 5^k modulo 2^64 (5 is odd), by Newton's iteration.
constexpr std::uint64_t InverseOfPowerOfFive(int k) {
    const std::uint64_t odd = kPowersOfFive[k];
    std::uint64_t inverse = odd; // right to 3 bits; each step doubles that
    for (int i = 0; i < 5; ++i)
        inverse *= 2 - odd * inverse;
    return inverse;
}

// Divides n by 10^k when it divides exactly: 2^k must divide n, and 5^k the rest, whose product
// with the inverse of 5^k is then the quotient; that product stays within 2^64 / 5^k only when
// the division is exact.
template <int K> void StripZeros(std::uint64_t& n, int& count) {
    constexpr std::uint64_t kInverse = InverseOfPowerOfFive(K);
    constexpr std::uint64_t kLargestQuotient = ~std::uint64_t(0) / kPowersOfFive[K];
    if ((n & ((std::uint64_t(1) << K) - 1)) != 0)
        return;
    const std::uint64_t quotient = (n >> K) * kInverse;
    if (quotient <= kLargestQuotient) {
        n = quotient;
        count -= K;
    }
}

// Removes the trailing zeros of a non-zero n, counting them off count: at most 17, 8 + 8 + 1.
void StripTrailingZeros(std::uint64_t& n, int& count) {
    StripZeros<8>(n, count);
    StripZeros<8>(n, count);
    StripZeros<4>(n, count);
    StripZeros<2>(n, count);
    StripZeros<1>(n, count);
}

// The count digits of n < 10^count, two at a time from the last.
void WriteDigits(std::uint64_t n, int count, char* digits) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930"
        "31323334353637383940414243444546474849505152535455565758596061"
        "62636465666768697071727374757677787980818283848586878889909192"
        "93949596979899";
    char* p = digits + count;
    while (n >= 100) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * (n % 100), 2);
        n /= 100;
    }
    if (n >= 10) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * n, 2);
    } else {
        *--p = char('0' + n);
    }
}

} // namespace

DecimalForm MakeDecimalForm(Real value, int precision, std::int64_t decimals) {
    DecimalForm form;
    const RealParts parts = SplitReal(value);
    const unsigned biasedExponent = parts.BiasedExponent();
    const bool integerBit = parts.significand >> 63;
    if (biasedExponent == 0)
        return form; // zero or subnormal
    if (biasedExponent == kRealSpecialExponent) {
        const bool infinity = integerBit && (parts.significand << 1) == 0;
        form.kind = infinity ? DecimalForm::Kind::Infinity : DecimalForm::Kind::NaN;
        return form;
    }
    if (!integerBit) {
        // An unnormal: no arithmetic yields one, and the unit treats it as invalid.
        form.kind = DecimalForm::Kind::NaN;
        return form;
    }
    form.negative = parts.Negative();

    std::int64_t n;
    int e;
    if (!RawDigitsExactly(parts.significand, biasedExponent, n, e))
        RawDigitsInUnit(AbsoluteValue(parts), biasedExponent, n, e);

    const std::int64_t limit = decimals == kNoDecimalsLimit ? kMaxDigits : e + decimals;
    if (limit < 0)
        return DecimalForm{}; // rounds to zero, which is never negative
    const int keep = int(std::min<std::int64_t>(limit, ClampPrecision(precision)));

    // Half up, away from zero, on the 18-digit form: raw digit keep + 1 decides.
    std::uint64_t kept = std::uint64_t(n);
    int count = kMaxDigits;
    if (keep < kMaxDigits) {
        const std::uint64_t unit = kPowersOfTen[kMaxDigits - keep];
        kept = DivideByPowerOfTen(std::uint64_t(n), kMaxDigits - keep);
        count = keep;
        if (std::uint64_t(n) - kept * unit >= unit / 2 && ++kept == kPowersOfTen[keep]) {
            // A carry out of the first digit, or keep = 0: the single digit 1.
            kept = 1;
            count = 1;
            ++e;
        }
    }
    if (kept == 0) {
        // Nothing is kept, but the exponent stays: the fixed writer still writes the integer
        // digits that negative decimals cut (40.3 to -2 decimals is "00"). Zero is never negative.
        form.negative = false;
        form.exponent = std::int16_t(e);
        return form;
    }
    StripTrailingZeros(kept, count);
    form.count = count;
    form.exponent = std::int16_t(e);
    WriteDigits(kept, count, form.digits);
    return form;
}

} // namespace numtext
