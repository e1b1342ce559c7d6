// The sine and the arc tangent of the software real.
//
// Both are evaluated in fixed point far beyond the 64 bits they round to, with a bound on the
// error, and rounded only when the whole interval that bound allows rounds to one value (Ziv's
// strategy). The first try carries 128 fraction bits; the rare argument whose result lies too near
// the middle between two reals is computed again with 320, then 640. The sine or arc tangent of a
// non-zero real is never exactly such a middle (Lindemann), so the tries end; for 64-bit results
// the hardest known cases need about 130 bits.
#include "base/SoftReal.h"
#include "base/SoftRounding.h"
#include "base/WideFixed.h"

#include <algorithm>
#include <bit>

namespace softreal {

namespace {

using namespace fpu;

// The 64 bits of limbs[0 .. count) from bit `low` up (bits below 0 read as zero), and whether any
// bit below `low` is set.
std::uint64_t BitsAt(const std::uint64_t* limbs, int count, int low) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 64; i += 32) { // two halves, so that no shift reaches 64
        const int bit = low + i;
        if (bit + 32 <= 0 || bit >= 64 * count)
            continue;
        U128 window = 0; // the two limbs around `bit`
        const int index = bit >= 0 ? bit / 64 : -1;
        if (index >= 0)
            window = limbs[index];
        if (index + 1 < count)
            window |= U128(limbs[index + 1]) << 64;
        const int offset = bit - 64 * index; // may exceed 63 when index is -1
        bits |= std::uint64_t((window >> offset) & 0xFFFFFFFF) << i;
    }
    return bits;
}

bool AnyBelow(const std::uint64_t* limbs, int count, int bit) {
    for (int i = 0; i < count && 64 * i < bit; ++i) {
        const std::uint64_t mask =
            64 * (i + 1) <= bit ? ~std::uint64_t(0) : (std::uint64_t(1) << (bit - 64 * i)) - 1;
        if (limbs[i] & mask)
            return true;
    }
    return false;
}

// The integer limbs[0 .. count) × 2^scale rounded to nearest (64 bits, as the transcendental
// instructions ignore the precision control), with the flags it raises. Zero for an empty value.
SoftReal RoundLimbs(const std::uint64_t* limbs, int count, int scale, bool negative,
                    std::uint16_t& flags) {
    int top = -1;
    for (int i = count - 1; i >= 0 && top < 0; --i)
        if (limbs[i] != 0)
            top = 64 * i + 63 - std::countl_zero(limbs[i]);
    if (top < 0)
        return Pack(negative, 0, 0);
    const std::uint64_t significand = BitsAt(limbs, count, top - 63);
    const std::uint64_t extra =
        BitsAt(limbs, count, top - 127) | (AnyBelow(limbs, count, top - 127) ? 1 : 0);
    return RoundPack(negative, top + scale + kBias, significand, extra, kNearest64, flags);
}

// The widest try, beyond which no argument is expected to need more: it rounds whatever it gets.
constexpr int kLastLimbs = 11;

// The value lies between low × 2^scale and high × 2^scale; its rounding, if both give the same
// (or on the last try).
template <int Count>
bool RoundBetween(const std::uint64_t (&low)[Count], const std::uint64_t (&high)[Count], int scale,
                  bool negative, bool last, SoftReal& result, std::uint16_t& flags) {
    std::uint16_t lowFlags = 0, highFlags = 0;
    const SoftReal a = RoundLimbs(low, Count, scale, negative, lowFlags);
    const SoftReal b = RoundLimbs(high, Count, scale, negative, highFlags);
    if (!last && (a.Significand() != b.Significand() || a.SignAndExponent() != b.SignAndExponent()))
        return false;
    result = a;
    flags |= lowFlags | highFlags;
    return true;
}

// The error bound of every fixed-point result below, in units of its last place. The series run
// by Horner's rule over coefficient tables: each table entry is off by at most 1.2 units, each
// step truncates one product and carries the earlier error times u ≤ 0.62 (the sine) or y ≤ 1/2
// (the arc tangent), so the series stay within 10 units; the arc tangent's products and its
// reciprocal that follow add some 40 more.
constexpr std::uint64_t kSineError = 16;
constexpr std::uint64_t kArcTanError = 64;

// Terms enough that the first one left out is below 2^-(F + 4): the product of the divisors
// (2k)(2k + 1) for the sine, (2k - 1)(2k) for the cosine, must pass 2^(F + 4), since u < 1.
constexpr int SeriesTerms(int fractionBits, bool cosine) {
    int bits = 0, k = 0;
    while (bits < fractionBits + 4) {
        ++k;
        const unsigned divisor = cosine ? (2 * k - 1) * (2 * k) : (2 * k) * (2 * k + 1);
        bits += std::bit_width(divisor) - 1;
    }
    return k;
}

// The Taylor coefficients of sin(y)/y, 1/(2k + 1)!, or of cos(y), 1/(2k)!, for k = 0 .. Terms:
// made once, by division, so that the series itself only multiplies.
template <int N, bool kCosine> struct TaylorCoefficients {
    static constexpr int kTerms = SeriesTerms(Fixed<N>::kFractionBits, kCosine);
    Fixed<N> c[kTerms + 1];
    TaylorCoefficients() {
        c[0] = Fixed<N>::Integer(1);
        for (int k = 1; k <= kTerms; ++k)
            c[k] = c[k - 1].DividedBy(kCosine ? (2 * k - 1) * (2 * k) : (2 * k) * (2 * k + 1));
    }
};

// sin(y)/y or cos(y) for u = y² ≤ 0.62: Σ (-1)^k c_k u^k = c_0 - u (c_1 - u (c_2 - ...)), each
// parenthesis positive since c_(k+1) u < c_k.
template <int N, bool kCosine> Fixed<N> SineSeries(const Fixed<N>& u) {
    static const TaylorCoefficients<N, kCosine> taylor;
    constexpr int kTerms = TaylorCoefficients<N, kCosine>::kTerms;
    Fixed<N> t = taylor.c[kTerms];
    for (int k = kTerms - 1; k >= 0; --k)
        t = taylor.c[k] - u * t;
    return t;
}

// The argument after reduction: y = ±magnitude × 2^exponent, and the quadrant it came from.
struct Reduced {
    U128 magnitude;
    int exponent;
    bool negative;
    unsigned quadrant;
};

// The unit's pi, 66 bits: 0x3.243F6A8885A308D3, where pi itself goes on 13198A2E...; half of it
// is kHalfPi × 2^-65.
constexpr U128 kHalfPi = (U128(3) << 64) | 0x243F6A8885A308D3;

// |x| = k × (pi66 / 2) + y with |y| ≤ pi66 / 4, exactly: with the value's bits counted in units of
// 2^-65, both terms are integers, and 2^63 × 2^65 fits 128 bits.
Reduced Reduce(const Operand& x) {
    const int unbiased = x.exponent - kBias; // |x| = significand × 2^(unbiased - 63)
    if (unbiased < -2)                       // below 1/4, within pi/4 already
        return {x.significand, unbiased - 63, false, 0};
    const U128 units = U128(x.significand) << (unbiased + 2);
    U128 k = units / kHalfPi;
    U128 rest = units % kHalfPi;
    bool negative = false;
    // kHalfPi is odd, so no rest lies exactly halfway.
    if (rest > kHalfPi / 2) {
        ++k;
        rest = kHalfPi - rest;
        negative = true;
    }
    return {rest, -65, negative, unsigned(k & 3)};
}

template <int N>
bool TrySine(const Reduced& y, bool negative, SoftReal& result, std::uint16_t& flags) {
    using F = Fixed<N>;
    const F fixedY = F::FromScaled(y.magnitude, y.exponent);
    const bool cosine = y.quadrant & 1;
    const F u = fixedY * fixedY;
    const F series = cosine ? SineSeries<N, true>(u) : SineSeries<N, false>(u);
    const F error = F::FromScaled(kSineError, -F::kFractionBits);
    const F low = series - error, high = series + error;
    // sin(|x|) is sin y, cos y, -sin y, -cos y by quadrant.
    const bool resultNegative = (negative != (y.quadrant >= 2)) != (!cosine && y.negative);
    if (cosine)
        return RoundBetween(low.limb, high.limb, -F::kFractionBits, resultNegative, N == kLastLimbs,
                            result, flags);
    // sin y = y × (sin(y)/y), with y's exact bits.
    const std::uint64_t magnitude[2] = {std::uint64_t(y.magnitude),
                                        std::uint64_t(y.magnitude >> 64)};
    std::uint64_t lowProduct[N + 2], highProduct[N + 2];
    MultiplyLimbs(magnitude, 2, low.limb, N, lowProduct);
    MultiplyLimbs(magnitude, 2, high.limb, N, highProduct);
    return RoundBetween(lowProduct, highProduct, y.exponent - F::kFractionBits, resultNegative,
                        N == kLastLimbs, result, flags);
}

// Σ c_n y^n with c_0 = 1, c_n = c_(n-1) × 2n/(2n + 1), for y ≤ 1/2: Euler's series, in which
// atan(x) = x/(1 + x²) × Σ c_n (x²/(1 + x²))^n. Each term is at most half the one before, so
// F + 4 of them reach 2^-(F + 4). The coefficients are made once; an error of 2n units in c_n
// weighs 2n 2^-n in the sum.
template <int N> struct EulerCoefficients {
    static constexpr int kTerms = Fixed<N>::kFractionBits + 4;
    Fixed<N> c[kTerms + 1];
    EulerCoefficients() {
        c[0] = Fixed<N>::Integer(1);
        for (unsigned n = 1; n <= kTerms; ++n)
            c[n] = c[n - 1].MultipliedBy(2 * n).DividedBy(2 * n + 1);
    }
};

template <int N> Fixed<N> EulerSeries(const Fixed<N>& y) {
    static const EulerCoefficients<N> euler;
    constexpr int kTerms = EulerCoefficients<N>::kTerms;
    Fixed<N> t = euler.c[kTerms];
    for (int n = kTerms - 1; n >= 0; --n)
        t = euler.c[n] + y * t;
    return t;
}

// pi/2 = 2 atan(1) = Σ c_n 2^-n.
template <int N> const Fixed<N>& HalfPi() {
    static const Fixed<N> halfPi = EulerSeries(Fixed<N>::Integer(1).ShiftedRight(1));
    return halfPi;
}

// atan(a) for a = m × 2^(e - 63), m's top bit set. Below 1: a/(1 + a²) × Σ(a²/(1 + a²)). Above 1,
// where a²/(1 + a²) would pass 1/2: pi/2 - atan(1/a), whose series has y = 1/(1 + a²) and
// 1/a / (1 + 1/a²) = a/(1 + a²). With A = m × 2^-63 in [1, 2), a = A × 2^e and
// q = A² + 2^(-2e) = (1 + a²) × 2^(-2e) stays within [1, 5], as 1 + a² does below 1.
template <int N>
bool TryArcTan(std::uint64_t m, int e, bool negative, SoftReal& result, std::uint16_t& flags) {
    using F = Fixed<N>;
    const bool above = e > 0 || (e == 0 && m > kIntegerBit);
    const U128 square = U128(m) * m; // A² × 2^126
    const F q =
        F::FromScaled(square, -126 + (above ? 0 : 2 * e)) + F::FromScaled(1, above ? -2 * e : 0);
    const F reciprocal = Reciprocal(q);
    const F y = above ? reciprocal.ShiftedRight(std::min(2 * e, 64 * N))
                      : F::FromScaled(square, -126 + 2 * e) * reciprocal;
    const F share = reciprocal * EulerSeries(y); // × a gives atan(a), or atan(1/a) above 1
    const F error = F::FromScaled(kArcTanError, -F::kFractionBits);
    if (above) {
        const F tail = (share * F::FromScaled(m, -63)).ShiftedRight(std::min(e, 64 * N));
        const F value = HalfPi<N>() - tail;
        const F low = value - error, high = value + error;
        return RoundBetween(low.limb, high.limb, -F::kFractionBits, negative, N == kLastLimbs,
                            result, flags);
    }
    const F low = share - error, high = share + error;
    std::uint64_t lowProduct[N + 1], highProduct[N + 1];
    MultiplyLimbs(&m, 1, low.limb, N, lowProduct);
    MultiplyLimbs(&m, 1, high.limb, N, highProduct);
    return RoundBetween(lowProduct, highProduct, e - 63 - F::kFractionBits, negative,
                        N == kLastLimbs, result, flags);
}

} // namespace

} // namespace softreal

using namespace softreal;

namespace soft {

SoftReal Sin(SoftReal a) {
    std::uint16_t flags = 0;
    const Operand x = Unpack(a, flags);
    SoftReal result;
    if (SpecialResult(a, x, nullptr, nullptr, flags, result)) {
        softfpu::Raise(flags);
        return result;
    }
    if (x.kind == Kind::Infinity) {
        flags |= fpu::kInvalid;
        result = kDefaultNaN;
    } else if (x.kind == Kind::Zero || x.exponent - kBias >= 63) {
        result = a; // the unit leaves an argument of 2^63 or more where it is
    } else {
        const Reduced y = Reduce(x);
        if (!TrySine<3>(y, x.negative, result, flags) && !TrySine<6>(y, x.negative, result, flags))
            TrySine<kLastLimbs>(y, x.negative, result, flags);
    }
    softfpu::Raise(flags);
    return result;
}

SoftReal ArcTan(SoftReal a) {
    std::uint16_t flags = 0;
    const Operand x = Unpack(a, flags);
    SoftReal result;
    if (SpecialResult(a, x, nullptr, nullptr, flags, result)) {
        softfpu::Raise(flags);
        return result;
    }
    if (x.kind == Kind::Zero) {
        result = a;
    } else if (x.kind == Kind::Infinity) {
        result = Pack(x.negative, kBias, 0xC90FDAA22168C235); // pi/2, rounded
        flags |= fpu::kInexact;
    } else {
        const int e = x.exponent - kBias;
        const std::uint64_t m = x.significand;
        if (!TryArcTan<3>(m, e, x.negative, result, flags) &&
            !TryArcTan<6>(m, e, x.negative, result, flags))
            TryArcTan<kLastLimbs>(m, e, x.negative, result, flags);
    }
    softfpu::Raise(flags);
    return result;
}

} // namespace soft
