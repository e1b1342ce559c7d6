/*
 * Rounds exact rationals, given as integers and a power of two, to the nearest 80-bit extended
 * value, and converts between that model, its raw encoding and long double. Round finds the binary
 * exponent with FloorLog2, divides once and rounds the remainder half to even, and Encode packs
 * the result. Scale multiplies or divides by up to three cached powers of ten, each one itself
 * rounded by Round, and rounds again after every step.
 */
#include "Real80.h"

#include <cstring>
#include <map>
#include <vector>

namespace reference {

namespace {

// The smallest subnormal is 2^-16445; the largest finite value is (2^64 - 1) × 2^16320.
constexpr long kMinExponent = -16445;
constexpr long kMaxExponent = 16320;
constexpr long kBias = 16383;

// floor(log2(num / den × 2^shift)) for num, den > 0.
long FloorLog2(const mpz_class& num, const mpz_class& den, long shift) {
    // Bit lengths put the true floor at l or l - 1. For 3/2 both have two bits, so l = 0, and 3 >=
    // 2 keeps it. For 2/3, 2 < 3 lowers it to -1.
    long l = long(mpz_sizeinbase(num.get_mpz_t(), 2)) - long(mpz_sizeinbase(den.get_mpz_t(), 2));
    // Compare num with den × 2^l.
    mpz_class a = num, b = den;
    if (l >= 0)
        b <<= l;
    else
        a <<= -l;
    if (a < b)
        --l;
    return l + shift;
}

} // namespace

mpq_class Real80::Exact() const {
    mpq_class q(significand);
    if (exponent >= 0)
        mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), exponent);
    else
        mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), -exponent);
    return q;
}

std::optional<Real80> Round(const mpz_class& num, const mpz_class& den, long shift) {
    if (num == 0)
        return Real80{0, kMinExponent};
    // With e chosen this way the quotient lies in [2^63, 2^64), a full 64-bit significand.
    // Clamping e at the smallest exponent leaves a smaller quotient instead, which is a subnormal.
    long e = FloorLog2(num, den, shift) - 63;
    if (e < kMinExponent)
        e = kMinExponent;
    // num / den × 2^(shift - e) = a / b
    mpz_class a = num, b = den;
    if (shift - e >= 0)
        a <<= shift - e;
    else
        b <<= e - shift;
    mpz_class m, r;
    // Twice the remainder against the divisor tells whether the rest is below, at or above half a
    // unit. A tie rounds up only when m is odd, so the result ends even.
    mpz_fdiv_qr(m.get_mpz_t(), r.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    r <<= 1;
    const int half = cmp(r, b);
    if (half > 0 || (half == 0 && mpz_odd_p(m.get_mpz_t())))
        ++m;
    // Rounding up can only reach exactly 2^64 here, so halving it loses no bit, and the raised
    // exponent still goes through the overflow check below.
    if (mpz_sizeinbase(m.get_mpz_t(), 2) > 64) { // rounded up to 2^64
        m >>= 1;
        ++e;
    }
    if (e > kMaxExponent)
        return std::nullopt;
    return Real80{m, e};
}

std::optional<Real80> Round(const mpq_class& exact) {
    return Round(exact.get_num(), exact.get_den(), 0);
}

Bits80 Encode(const Real80& value, bool negative) {
    Bits80 bits;
    // Only a set integer bit takes a biased exponent. A subnormal or zero takes field 0, which the
    // format reads at the same scale as field 1. For 1.0, m = 2^63 and e = -63 give field 16383.
    const bool normal = value.significand != 0 && mpz_tstbit(value.significand.get_mpz_t(), 63);
    const long field = normal ? value.exponent + 63 + kBias : 0;
    bits.signAndExponent = std::uint16_t((negative ? 0x8000 : 0) | field);
    bits.significand = 0;
    mpz_export(&bits.significand, nullptr, -1, 8, 0, 0, value.significand.get_mpz_t());
    return bits;
}

Bits80 BitsOf(long double value) {
    Bits80 bits;
    // The first eight bytes hold the significand and the next two hold the sign and exponent,
    // which is the extended layout on little-endian x86.
    std::memcpy(&bits.significand, &value, 8);
    std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return bits;
}

long double FromBits(const Bits80& bits) {
    long double value = 0;
    std::memcpy(&value, &bits.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &bits.signAndExponent, 2);
    return value;
}

const mpz_class& PowerOfTen(long k) {
    static std::vector<mpz_class> powers{1};
    while (long(powers.size()) <= k)
        powers.push_back(powers.back() * 10);
    return powers[k];
}

const std::optional<Real80>& NearestPowerOfTen(long k) {
    static std::map<long, std::optional<Real80>> cache;
    auto found = cache.find(k);
    if (found == cache.end())
        found = cache.emplace(k, Round(mpq_class(PowerOfTen(k)))).first;
    return found->second;
}

std::optional<Real80> Scale(const Real80& value, long scale) {
    const long k = scale < 0 ? -scale : scale;
    Real80 result = value;
    // The three pieces add back to k; for k = 5119 they are 31, 480 and 4608. The smallest factor
    // is applied first.
    for (long power : {k % 32, 32 * ((k / 32) % 16), 512 * (k / 512)}) {
        if (power == 0)
            continue;
        const std::optional<Real80>& factor = NearestPowerOfTen(power);
        // Only the multiple-of-512 piece can be missing, from k = 5120 up. A growing value then
        // overflows, and a shrinking one becomes zero.
        if (!factor) {
            if (scale > 0)
                return std::nullopt;
            result = Real80{0, kMinExponent};
            continue;
        }
        // Products and quotients of m·2^e stay integers over integers: no rational reduction.
        std::optional<Real80> rounded = scale > 0 ? Round(result.significand * factor->significand,
                                                          1, result.exponent + factor->exponent)
                                                  : Round(result.significand, factor->significand,
                                                          result.exponent - factor->exponent);
        if (!rounded)
            return std::nullopt;
        result = *rounded;
    }
    return result;
}

} // namespace reference
