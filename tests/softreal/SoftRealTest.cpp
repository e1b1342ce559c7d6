// The software real beside the x87 unit: the constants given by their fields are the reals the
// compiler makes of the decimals, hard cases of every operation give the unit's bits and flags,
// and the models of the sine and the arc tangent stay within one unit in the last place of the
// unit's instructions, differing on few arguments.
#include "calc/Circuit.h"
#include "numtext/PowersOfTen.h"
#include "tests/softreal/Operands.h"

#include <QTest>
#include <cmath>
#include <random>

namespace {

using softdiff::Bits;
using softdiff::BitsOf;
using softdiff::Operation;

QString Hex(Bits b) {
    return QString::asprintf("%04x:%016llx", b.signAndExponent,
                             static_cast<unsigned long long>(b.significand));
}

// A seeded source of words for the operand maker.
class Words {
public:
    explicit Words(std::uint64_t seed) : random_(seed) {}
    std::uint64_t Next() { return random_(); }

private:
    std::mt19937_64 random_;
};

// How often the model differs from the unit over arguments drawn by `draw`; each difference is
// one unit in the last place at most (Compare aborts otherwise).
template <class Draw> double MismatchRate(Operation op, int count, Draw draw) {
    int differ = 0;
    for (int i = 0; i < count; ++i)
        differ += softdiff::Compare(op, BitsOf(draw()), {}, 0x037F);
    return double(differ) / count;
}

} // namespace

class SoftRealTest : public QObject {
    Q_OBJECT

private slots:
    // Where long double is the x87 real (here), the compiler rounds each decimal once, correctly.
    void constantsAreTheNearestReals() {
        static const long double kUnits[32] = {
            1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
            1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
            1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
        static const long double kThirtyTwos[16] = {1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L,
                                                    1e192L, 1e224L, 1e256L, 1e288L, 1e320L, 1e352L,
                                                    1e384L, 1e416L, 1e448L, 1e480L};
        static const long double kFiveTwelves[10] = {1e0L,    1e512L,  1e1024L, 1e1536L, 1e2048L,
                                                     1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};
        for (int k = 0; k < 32; ++k)
            QCOMPARE(Hex(BitsOf(SoftReal(numtext::kPowersOfTenUnits[k]))), Hex(BitsOf(kUnits[k])));
        for (int k = 0; k < 16; ++k)
            QCOMPARE(Hex(BitsOf(SoftReal(numtext::kPowersOfTenThirtyTwos[k]))),
                     Hex(BitsOf(kThirtyTwos[k])));
        for (int k = 0; k < 10; ++k)
            QCOMPARE(Hex(BitsOf(SoftReal(numtext::kPowersOfTenFiveTwelves[k]))),
                     Hex(BitsOf(kFiveTwelves[k])));
        QCOMPARE(Hex(BitsOf(SoftReal(kHundredth))), Hex(BitsOf(0.01L)));
        QCOMPARE(Hex(BitsOf(SoftReal(kTwoPi))),
                 Hex(BitsOf(6.2831853071795864769252867665590057683943387987502116L)));
    }

    // Rows of hard cases: each row one operation on the unit and on the software real, in one
    // control word, the same bits and flags (Compare aborts on a difference, printing both).
    void hardCases_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<quint16>("control");
        QTest::addColumn<quint16>("aExponent");
        QTest::addColumn<quint64>("aSignificand");
        QTest::addColumn<quint16>("bExponent");
        QTest::addColumn<quint64>("bSignificand");
        auto row = [](const char* name, Operation op, quint16 control, Bits a, Bits b) {
            QTest::newRow(name) << int(op) << control << quint16(a.signAndExponent)
                                << quint64(a.significand) << quint16(b.signAndExponent)
                                << quint64(b.significand);
        };
        const Bits one{0x3FFF, 1ULL << 63};
        // 1 + 2^-64 is a tie: to even, down to 1. 1 + 3 × 2^-65 rounds up.
        row("tie to even", Operation::Add, 0x037F, one, {0x3FBF, 1ULL << 63});
        row("above the tie", Operation::Add, 0x037F, one, {0x3FBE, 3ULL << 62});
        // All ones plus half a unit carries into the exponent.
        row("carry out", Operation::Add, 0x037F, {0x3FFF, ~0ULL}, {0x3FBF, 1ULL << 63});
        // The same in 53 and 24 bits, and rounding up, down and toward zero.
        row("carry out, 53 bits", Operation::Add, 0x027F, {0x3FFF, ~0ULL}, {0x3FCA, 1ULL << 63});
        row("tie, 24 bits, up", Operation::Add, 0x087F, one, {0x3FE7, 1ULL << 63});
        row("tie, 24 bits, down", Operation::Subtract, 0x047F, one, {0x3FE7, 1ULL << 63});
        row("cancellation", Operation::Subtract, 0x037F, {0x3FFF, 0x8000000000000001},
            {0x3FFF, 1ULL << 63});
        row("x - x rounding down is -0", Operation::Subtract, 0x077F, one, one);
        // The smallest normal halved: a denormal, exact; then an inexact one (underflow).
        row("denormal exact", Operation::Multiply, 0x037F, {0x0001, 1ULL << 63},
            {0x3FFE, 1ULL << 63});
        row("denormal inexact", Operation::Multiply, 0x037F, {0x0001, 0x8000000000000001},
            {0x3FFE, 1ULL << 63});
        row("denormal, 24 bits", Operation::Multiply, 0x007F, {0x0001, 0x8000000000000001},
            {0x3FF0, 0xC000000000000000});
        row("rounds up to the smallest normal", Operation::Multiply, 0x037F, {0x0001, ~0ULL},
            {0x3FFE, ~0ULL});
        row("overflow", Operation::Multiply, 0x037F, {0x7FFE, 1ULL << 63}, {0x4000, 1ULL << 63});
        row("overflow toward zero", Operation::Multiply, 0x0F7F, {0x7FFE, 1ULL << 63},
            {0x4000, 1ULL << 63});
        row("divide by zero", Operation::Divide, 0x037F, one, {0x8000, 0});
        row("0/0", Operation::Divide, 0x037F, {0, 0}, {0, 0});
        row("1/3", Operation::Divide, 0x037F, one, {0x4000, 3ULL << 62});
        row("pseudo-denormal", Operation::Add, 0x037F, {0x0000, 1ULL << 63}, one);
        row("unnormal", Operation::Multiply, 0x037F, {0x3FFF, 1ULL << 62}, one);
        row("two quiet NaNs", Operation::Add, 0x037F, {0x7FFF, 0xC000000000000001},
            {0xFFFF, 0xC000000000000002});
        row("signalling NaN", Operation::Multiply, 0x037F, {0x7FFF, 0x8000000000000001}, one);
        row("sqrt of -0", Operation::SquareRoot, 0x037F, {0x8000, 0}, {});
        row("sqrt of 2", Operation::SquareRoot, 0x037F, {0x4000, 1ULL << 63}, {});
        row("sqrt of a denormal", Operation::SquareRoot, 0x037F, {0x0000, 3}, {});
        row("frndint 2.5", Operation::RoundToIntegral, 0x037F, {0x4000, 0xA000000000000000}, {});
        row("frndint -0.5 up", Operation::RoundToIntegral, 0x0B7F, {0xBFFE, 1ULL << 63}, {});
        row("fistp 2^63", Operation::StoreInt64, 0x037F, {0x403E, 1ULL << 63}, {});
        row("fistp -2^63", Operation::StoreInt64, 0x037F, {0xC03E, 1ULL << 63}, {});
        row("truncate -2.9", Operation::Truncate, 0x037F, {0xC000, 0xB99999999999999A}, {});
        row("less, NaN", Operation::Less, 0x037F, {0x7FFF, 0xC000000000000000}, one);
        row("equal, zeros", Operation::Equal, 0x037F, {0x8000, 0}, {0, 0});
        row("to double, tie", Operation::ToDouble, 0x037F, {0x3FFF, 0x8000000000000400}, {});
        row("to double, subnormal", Operation::ToDouble, 0x037F, {0x3BCD, 0xC000000000000000}, {});
        row("from double, SNaN", Operation::FromDouble, 0x037F, {0, 0x7FF0000000000001}, {});
        row("from int64, minimum", Operation::FromInt64, 0x037F, {0, 1ULL << 63}, {});
        row("sine of 2^62", Operation::Sine, 0x037F, {0x403D, 1ULL << 63}, {});
        row("sine of the 66-bit pi", Operation::Sine, 0x037F, {0x4000, 0xC90FDAA22168C235}, {});
        row("arc tangent of 1", Operation::ArcTangent, 0x037F, one, {});
        row("arc tangent of 2^-70", Operation::ArcTangent, 0x037F, {0x3FB9, 1ULL << 63}, {});
        row("arc tangent of 2^70", Operation::ArcTangent, 0x037F, {0x4045, 1ULL << 63}, {});
    }

    void hardCases() {
        QFETCH(int, op);
        QFETCH(quint16, control);
        QFETCH(quint16, aExponent);
        QFETCH(quint64, aSignificand);
        QFETCH(quint16, bExponent);
        QFETCH(quint64, bSignificand);
        softdiff::Compare(Operation(op), {aExponent, aSignificand}, {bExponent, bSignificand},
                          control);
    }

    // Random operands of every kind: as the fuzz target does, briefly.
    void randomOperands() {
        Words words(26);
        softdiff::OperandMaker<Words> maker(words);
        for (int i = 0; i < 200000; ++i) {
            const auto op = Operation(words.Next() % int(Operation::Count));
            const std::uint16_t control = maker.Control();
            const Bits a = maker.First();
            softdiff::Compare(op, a, maker.Second(a), control);
        }
    }

    // The model of the sine differs from the unit's fsin on a few arguments in a hundred, by one
    // unit in the last place (about 3 % on the machine BENCHMARKS.md names, the same at every
    // magnitude), and the arc tangent from fpatan on fewer (about 1.3 %). The bound leaves room for
    // another maker's unit, whose last bit differs elsewhere.
    void transcendentalsAgree() {
        std::mt19937_64 random(1987);
        std::uniform_real_distribution<double> uniform(0, 1);
        const double sine = MismatchRate(Operation::Sine, 20000, [&] {
            return SoftReal(std::exp(std::log(0.01) + uniform(random) * std::log(1e11)));
        });
        const double arcTangent = MismatchRate(Operation::ArcTangent, 20000, [&] {
            const double magnitude = std::exp((uniform(random) - 0.5) * 2 * std::log(1e6));
            return SoftReal(random() & 1 ? magnitude : -magnitude);
        });
        qInfo("mismatches: sine %.2f %%, arc tangent %.2f %%", 100 * sine, 100 * arcTangent);
        QVERIFY(sine < 0.05);
        QVERIFY(arcTangent < 0.05);
    }
};

QTEST_GUILESS_MAIN(SoftRealTest)
#include "SoftRealTest.moc"
