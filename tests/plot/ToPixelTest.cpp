// The pixel mapping: endpoints, multiplication before division, halves to even, 32-bit
// wrap-around, and the faults of an empty or overflowing range.
#include "plot/ToPixel.h"
#include "base/Failures.h"
#include "base/FloatEnvironment.h"

#include <QTest>
#include <cstdint>
#include <limits>

namespace {

enum class Outcome { Value, InvalidOp, ZeroDivide };

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

} // namespace

Q_DECLARE_METATYPE(Outcome)

class ToPixelTest : public QObject {
    Q_OBJECT

private slots:
    void init() { InitFloatingPointEnvironment(); }

    void toPixel_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("x");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<int>("expected");
        QTest::newRow("min goes to a") << 100 << 695 << 0.0 << 6.25 << 0.0 << Outcome::Value << 100;
        QTest::newRow("max goes to b")
            << 100 << 695 << 0.0 << 6.25 << 6.25 << Outcome::Value << 695;
        QTest::newRow("falling range, middle")
            << 404 << 40 << -10.0 << 10.0 << 0.0 << Outcome::Value << 222;
        QTest::newRow("beyond the range") << 0 << 10 << 0.0 << 1.0 << -2.0 << Outcome::Value << -20;
        // 21 × 5 / 14 is exactly 7.5 and goes to 8; 21 × (5 / 14) rounds to just under 7.5.
        QTest::newRow("multiply first") << 0 << 21 << 0.0 << 14.0 << 5.0 << Outcome::Value << 8;
        QTest::newRow("half to even, down")
            << 0 << 21 << 0.0 << 42.0 << 25.0 << Outcome::Value << 12;
        QTest::newRow("negative half to even")
            << 0 << -5 << 0.0 << 2.0 << 1.0 << Outcome::Value << -2;
        // b − a wraps to −1 in 32-bit arithmetic, and a − 1 wraps back to the top.
        QTest::newRow("wrapped span")
            << kMin << kMax << 0.0 << 1.0 << 1.0 << Outcome::Value << kMax;
        QTest::newRow("0/0") << 404 << 40 << 0.0 << 0.0 << 0.0 << Outcome::InvalidOp << 0;
        QTest::newRow("quotient past 2^31")
            << 0 << 2000000000 << 0.0 << 1.0 << 2.0 << Outcome::InvalidOp << 0;
        QTest::newRow("quotient past -2^31")
            << 0 << -2000000000 << 0.0 << 1.0 << 2.0 << Outcome::InvalidOp << 0;
        QTest::newRow("non-zero over empty range")
            << 0 << 10 << 3.0 << 3.0 << 4.0 << Outcome::ZeroDivide << 0;
    }

    void toPixel() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, x);
        QFETCH(Outcome, outcome);
        QFETCH(int, expected);
        Outcome seen = Outcome::Value;
        std::int32_t result = 0;
        try {
            result = ToPixel(a, b, min, max, x);
        } catch (const EInvalidOp&) {
            seen = Outcome::InvalidOp;
        } catch (const EZeroDivide&) {
            seen = Outcome::ZeroDivide;
        }
        QCOMPARE(seen, outcome);
        if (outcome == Outcome::Value)
            QCOMPARE(result, expected);
    }

    // The 80-bit quotient decides: a point one 80-bit step either side of a pixel boundary
    // falls on its own side, which a 64-bit double could not tell apart.
    void extendedPrecision() {
        const Real half = 0.5L;
        const Real above = half + 0x1p-64L, below = half - 0x1p-65L;
        QCOMPARE(ToPixel(0, 1, 0, 1, above), 1);
        QCOMPARE(ToPixel(0, 1, 0, 1, below), 0);
        QCOMPARE(ToPixel(0, 1, 0, 1, half), 0);
    }
};

QTEST_GUILESS_MAIN(ToPixelTest)
#include "ToPixelTest.moc"
