// Short conversions run in integers instead of the unit. They must give the very bits the unit's
// own arithmetic gives: one rounded multiplication or division by an exact power of ten, and
// for the writers the rounding of the scaled value to an integer.
#include "numtext/NumText.h"
#include "numtext/RawDigits.h"

#include "base/FloatEnvironment.h"
#include "base/RealParts.h"
#include "tests/support/RealBits.h"

#include <QTest>
#include <cmath>
#include <random>
#include <string>

namespace {

const Real kExactPowers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                             1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                             1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// M × 10^S in the unit, in the program's environment.
Real InUnit(std::uint64_t m, int scale) {
    volatile Real factor = kExactPowers[std::abs(scale)];
    volatile Real mantissa = Real(m);
    return scale >= 0 ? mantissa * factor : mantissa / factor;
}

void CompareRead(std::uint64_t m, int scale) {
    const std::string text = std::to_string(m) + "e" + std::to_string(scale);
    const QString read = RealBits(ReadReal(text)), unit = RealBits(InUnit(m, scale));
    if (read != unit)
        QFAIL(qPrintable(QString::fromStdString(text) + ": read " + read + ", unit " + unit));
}

void CompareRawDigits(Real x) {
    const RealParts parts = SplitReal(x);
    const std::uint64_t significand = parts.significand;
    const unsigned exponent = parts.BiasedExponent(); // x is positive
    std::int64_t exactN, unitN;
    int exactE, unitE;
    if (!numtext::RawDigitsExactly(significand, exponent, exactN, exactE))
        return; // outside the exact powers: the unit alone computes it
    numtext::RawDigitsInUnit(x, exponent, unitN, unitE);
    if (exactN != unitN || exactE != unitE)
        QFAIL(qPrintable(QString("%1: integers %2 E%3, unit %4 E%5")
                             .arg(RealBits(x))
                             .arg(exactN)
                             .arg(exactE)
                             .arg(unitN)
                             .arg(unitE)));
}

} // namespace

class ExactPathTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        InitFloatingPointEnvironment();
        DecimalMark = '.';
    }

    void readingMatchesUnit() {
        std::mt19937_64 random(7);
        for (int i = 0; i < 100000; ++i) {
            // 1 to 19 digits, any exact scale.
            const int digits = 1 + int(random() % 19);
            std::uint64_t m = random() % 10000000000000000000ULL;
            for (int d = 19; d > digits; --d)
                m /= 10;
            CompareRead(m, int(random() % 55) - 27);
        }
    }

    void readingRoundingEdges() {
        // M × 5 just above 2^64 with an odd product drops exactly half a unit: ties go to even.
        for (std::uint64_t m = 3689348814741910324ULL; m < 3689348814741910424ULL; ++m)
            CompareRead(m, 1);
        for (std::uint64_t m = 9999999999999999900ULL; m <= 9999999999999999999ULL; ++m)
            CompareRead(m, 27);
        // Products whose top 64 bits are all ones and round up, carrying into the exponent.
        CompareRead(5902958103587056517ULL, 2);
        CompareRead(3868562622766813359ULL, 7);
        CompareRead(9903520314283042199ULL, 9);
    }

    void rawDigitsMatchUnit() {
        std::mt19937_64 random(11);
        for (int i = 0; i < 100000; ++i) {
            // Binary exponents from about 1e-11 to 1e45, covering the exact range and its edges.
            const auto exponent = std::uint16_t(kRealExponentBias - 37 + int(random() % 190));
            CompareRawDigits(JoinReal({random() | (1ULL << 63), exponent}));
        }
    }

    void rawDigitsAtEdges() {
        // Halfway between two integers at N: ties to even.
        std::mt19937_64 random(13);
        for (int i = 0; i < 10000; ++i)
            CompareRawDigits(
                Real(100000000000000000LL + std::int64_t(random() % 900000000000000000ULL)) + 0.5L);
        // Significands whose product by 5^2, 5^5, ... rounds up to the next power of two; every
        // binary exponent of the exact range, so each meets its scale.
        for (const std::uint64_t significand :
             {0xa3d70a3d70a3d70aULL, 0xa7c5ac471b478423ULL, 0xd6bf94d5e57a42bcULL,
              0x89705f4136b4a597ULL, 0xe12e13424bb40e13ULL, 0xb424dc35095cd80fULL})
            for (int exponent = kRealExponentBias - 37; exponent < kRealExponentBias + 153;
                 ++exponent)
                CompareRawDigits(JoinReal({significand, std::uint16_t(exponent)}));
        // Next to the powers of ten, where E and the carry at 10^18 are decided.
        for (int k = -11; k <= 46; ++k) {
            // The tests run where long double is the x87 real, so the C library steps it.
            long double below = std::pow(10.0L, k), above = below;
            for (int step = 0; step < 64; ++step) {
                CompareRawDigits(below);
                CompareRawDigits(above);
                below = std::nextafter(below, 0.0L);
                above = std::nextafter(above, INFINITY);
            }
        }
    }
};

QTEST_GUILESS_MAIN(ExactPathTest)
#include "ExactPathTest.moc"
