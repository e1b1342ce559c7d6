// The circuit solution: results of the worked examples, the time-window branches, the phase
// rounding, and what a fault leaves behind.
#include "calc/Circuit.h"
#include "base/Failures.h"
#include "base/FloatEnvironment.h"
#include "tests/support/SolvedCircuit.h"

#include <QTest>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr Real kPi = 3.14159265358979323846264338327950288L;

bool SameBits(Real a, Real b) {
    return std::memcmp(&a, &b, 10) == 0;
}

// A state whose fields all hold a recognisable earlier value.
CircuitState Stale() {
    CircuitState s;
    s.t = s.dt = s.Tmin = s.Tmax = s.Ymin = s.Ymax = s.Z = s.Phi = s.PhiDeg = 77;
    for (int i = 0; i < kSampleCount; ++i)
        s.T[i] = s.Y[i] = 77;
    return s;
}

} // namespace

class CircuitTest : public QObject {
    Q_OBJECT

private slots:
    void init() { InitFloatingPointEnvironment(); }

    void constants() {
        CircuitState s;
        SetCircuitConstants(s);
        QCOMPARE(double(s.Vo), 10.0);
        QCOMPARE(double(s.R), 1.0);
        QVERIFY(s.C == 0.015625L);
    }

    void examples_data() {
        QTest::addColumn<double>("L");
        QTest::addColumn<double>("p");
        QTest::addColumn<double>("Z");
        QTest::addColumn<double>("Phi");
        QTest::addColumn<int>("hundredthsOfDegree");
        QTest::addColumn<double>("periods"); // of the current in the time window
        QTest::addColumn<double>("Ymax");
        QTest::addColumn<double>("Ymin");
        // Resonance: no sample falls on a crest, so the extremes stay just inside ±Vo/R.
        QTest::newRow("resonance 1, 8")
            << 1.0 << 8.0 << 1.0 << 0.0 << 0 << 8.0 << 9.99781 << -9.99781;
        QTest::newRow("resonance 0.25, 16")
            << 0.25 << 16.0 << 1.0 << 0.0 << 0 << 16.0 << 9.99781 << -9.99781;
        QTest::newRow("0.5, 2") << 0.5 << 2.0 << 31.01612 << -1.538549 << -8815 << 4.0 << 0.322398
                                << -0.322245;
        QTest::newRow("10, 0.5") << 10.0 << 0.5 << 123.00407 << -1.562667 << -8953 << 2.0
                                 << 0.0812954 << -0.0812954;
        // 301 samples over 100 periods alias: the extremes are far from ±Vo/Z.
        QTest::newRow("1, 100") << 1.0 << 100.0 << 99.36503 << 1.560732 << 8942 << 100.0 << 0.100634
                                << -0.051194;
    }

    void examples() {
        QFETCH(double, L);
        QFETCH(double, p);
        QFETCH(double, Z);
        QFETCH(double, Phi);
        QFETCH(int, hundredthsOfDegree);
        QFETCH(double, periods);
        QFETCH(double, Ymax);
        QFETCH(double, Ymin);
        const CircuitState s = Solved(L, p);
        QVERIFY(std::fabs(double(s.Z) - Z) < 1e-5);
        QVERIFY(std::fabs(double(s.Phi) - Phi) < 1e-6);
        // The displayed phase is exactly k × the stored 0.01.
        QVERIFY(SameBits(s.PhiDeg, Real(hundredthsOfDegree) * kHundredth));
        QCOMPARE(double(s.Tmin), 0.0);
        QVERIFY(std::fabs(double(s.Tmax * s.p / (2 * kPi)) - periods) < 1e-12);
        // The quoted extremes carry six significant digits.
        QVERIFY(std::fabs(double(s.Ymax) - Ymax) < 1e-5 * std::fabs(Ymax));
        QVERIFY(std::fabs(double(s.Ymin) - Ymin) < 1e-5 * std::fabs(Ymin));
        // Sampling: T[0] is exactly 0, times accumulate by dt, and the extremes are the samples'.
        QCOMPARE(double(s.T[0]), 0.0);
        QVERIFY(SameBits(s.T[1], s.dt));
        QVERIFY(std::fabs(double(s.T[300] - s.Tmax)) < 1e-12 * double(std::fabs(s.Tmax)));
        QVERIFY(SameBits(s.t, s.T[300]));
        Real lo = s.Y[0], hi = s.Y[0];
        for (int i = 1; i < kSampleCount; ++i) {
            lo = std::min(lo, s.Y[i]);
            hi = std::max(hi, s.Y[i]);
        }
        QVERIFY(SameBits(lo, s.Ymin) && SameBits(hi, s.Ymax));
    }

    void resonanceIsExact() {
        const CircuitState s = Solved(1, 8);
        QVERIFY(SameBits(s.Z, 1.0L));
        QVERIFY(SameBits(s.Phi, 0.0L));
        QVERIFY(SameBits(s.Tmax, 6.2831853071795864769252867665590057684L));
        QVERIFY(SameBits(s.dt, s.Tmax * (1.0L / 300.0L))); // multiplied, not divided by 300
    }

    void timeWindow_data() {
        QTest::addColumn<double>("p");
        QTest::addColumn<double>("TmaxOverPi");
        const double belowOne = std::nextafter(1.0, 0.0);
        const double belowFour = std::nextafter(4.0, 0.0);
        QTest::newRow("p = 0.5 takes 4pi/p") << 0.5 << 8.0;
        QTest::newRow("p just below 1 takes 4pi/p") << belowOne << 4.0 / belowOne;
        QTest::newRow("p = 1 takes 4pi (strict test)") << 1.0 << 4.0;
        QTest::newRow("p just below 4 takes 4pi") << belowFour << 4.0;
        QTest::newRow("p = 4 takes 2pi (strict test)") << 4.0 << 2.0;
        QTest::newRow("p = 1000 takes 2pi") << 1000.0 << 2.0;
        // A negative p is below 1: the window runs backwards from 0.
        QTest::newRow("p = -2 takes 4pi/p") << -2.0 << -2.0;
    }

    void timeWindow() {
        QFETCH(double, p);
        QFETCH(double, TmaxOverPi);
        const CircuitState s = Solved(1, p);
        QVERIFY(std::fabs(double(s.Tmax / kPi) - TmaxOverPi) < 1e-15 * std::fabs(TmaxOverPi));
        QCOMPARE(s.dt < 0, p < 0);
        QCOMPARE(double(s.T[0]), 0.0);
    }

    // Exact halves of hundredths round to the even hundredth, never half up or by truncation.
    void phaseRoundsHalvesToEven_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("hundredths");
        QTest::newRow("0.5 to 0") << 0.5 << 0;
        QTest::newRow("1.5 to 2") << 1.5 << 2;
        QTest::newRow("2.5 to 2") << 2.5 << 2;
        QTest::newRow("-2.5 to -2") << -2.5 << -2;
        QTest::newRow("-0.5 to 0, not -0") << -0.5 << 0;
        QTest::newRow("8815.5 to 8816") << 8815.5 << 8816;
        QTest::newRow("2.4999 to 2") << 2.4999 << 2;
    }

    void phaseRoundsHalvesToEven() {
        QFETCH(double, x);
        QFETCH(int, hundredths);
        // Find a Phi whose degrees × 100 come out exactly at x after the three multiplications.
        const auto scaled = [](Real phi) {
            return phi * 180.0f * 0.31830988618379067153776752674502872L * 100.0f;
        };
        Real phi = Real(x) / (180.0L / kPi * 100.0L);
        for (int step = 0; step < 64 && scaled(phi) != Real(x); ++step)
            phi = std::nextafter(phi, scaled(phi) < Real(x) ? Real(10) : Real(-10));
        QVERIFY2(scaled(phi) == Real(x), "no Phi gives this x exactly");
        CircuitState s;
        s.Phi = phi;
        RoundPhaseDegrees(s);
        QVERIFY(SameBits(s.PhiDeg, Real(hundredths) * kHundredth));
    }

    void sineIsZeroFromTwoToThe63() {
        volatile Real big = 9223372036854775808.0L; // 2^63
        QCOMPARE(double(CurrentAt(10, 1, 1, 0, big)), 0.0);
        QVERIFY(CurrentAt(10, 1, 1, 0, big - 1024) != 0);
        QVERIFY(std::fabs(double(CurrentAt(10, 2, 1, 0, kPi / 2)) - 5.0) < 1e-15);
    }

    // A fault ends the solution; what it assigned before keeps its new value, the rest the old.
    void faults_data() {
        QTest::addColumn<double>("L");
        QTest::addColumn<double>("p");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("wroteZandPhi");
        QTest::newRow("p = 0 divides by zero")
            << 1.0 << 0.0 << "Floating point division by zero" << false;
        QTest::newRow("p = -0 divides by zero")
            << 1.0 << -0.0 << "Floating point division by zero" << false;
        QTest::newRow("p·L beyond the range") << 1e300 << 1e300 << QString() << false;
        QTest::newRow("X·X beyond the range") << 0.0 << 1e-300 << QString() << false;
    }

    void faults() {
        QFETCH(double, L);
        QFETCH(double, p);
        QFETCH(QString, message);
        QFETCH(bool, wroteZandPhi);
        CircuitState s = Stale();
        SetCircuitConstants(s);
        // Push the doubles beyond their own range so the 80-bit products overflow.
        s.L = std::fabs(L) > 1e299 ? Real(L) * 1e4000L / 1e300L : Real(L);
        s.p = std::fabs(p) > 1e299 ? Real(p) * 1e4000L / 1e300L
                                   : (p != 0 && std::fabs(p) < 1e-299 ? 1e-2470L : Real(p));
        if (p == 0)
            s.p = p; // keep the sign of zero
        QString seen;
        try {
            SolveAndSample(s);
        } catch (const EMathError& e) {
            seen = e.what();
        }
        QCOMPARE(seen, message.isEmpty() ? QString("Floating point overflow") : message);
        QCOMPARE(s.Z == 77, !wroteZandPhi);
        QCOMPARE(double(s.Ymax), 77.0);
        QCOMPARE(double(s.T[0]), 77.0);
        QCOMPARE(double(s.PhiDeg), 77.0);
    }

    // p·t overflows part-way through the window: the samples taken so far, the time reached and
    // the extremes so far stay; the failing sample and those after it keep their old values.
    void overflowWhileSampling() {
        CircuitState s = Stale();
        SetCircuitConstants(s);
        s.L = 0;
        s.p = 1e4932L;
        QString seen;
        try {
            SolveAndSample(s);
        } catch (const EOverflow& e) {
            seen = e.what();
        }
        QCOMPARE(seen, QString("Floating point overflow"));
        int failed = 0;
        while (failed < kSampleCount && s.Y[failed] != 77)
            ++failed;
        QVERIFY(failed > 1 && failed < kSampleCount);
        QVERIFY(SameBits(s.t, s.T[failed]));
        QCOMPARE(double(s.Y[failed - 1]), 0.0);
        QCOMPARE(double(s.T[failed + 1]), 77.0);
        QCOMPARE(double(s.Ymin), 0.0);
        QCOMPARE(double(s.Ymax), 0.0);
        QCOMPARE(double(s.PhiDeg), 77.0);
    }

    // A p so large that every sine argument is out of range gives an all-zero current.
    void allSamplesZero() {
        const CircuitState s = Solved(0, 1e3000L);
        QCOMPARE(double(s.Ymin), 0.0);
        QCOMPARE(double(s.Ymax), 0.0);
    }
};

QTEST_GUILESS_MAIN(CircuitTest)
#include "CircuitTest.moc"
