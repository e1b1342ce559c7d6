// The circuit solution: results of the worked examples, the time-window branches, the phase
// rounding, and what a fault leaves behind.
#include "calc/Circuit.h"
#include "base/Failures.h"
#include "base/FloatEnvironment.h"
#include "tests/support/RealBits.h"
#include "tests/support/SolvedCircuit.h"

#include <QTest>
#include <cmath>
#include <limits>

namespace {

constexpr Real kPi = 3.14159265358979323846264338327950288L;

// A state whose fields all hold a recognisable earlier value.
CircuitState Stale() {
    CircuitState s;
    s.t = s.dt = s.Tmin = s.Tmax = s.Ymin = s.Ymax = s.Z = s.Phi = s.PhiDeg = 77;
    for (int i = 0; i < kSampleCount; ++i)
        s.T[i] = s.Y[i] = 77;
    return s;
}

} // namespace

Q_DECLARE_METATYPE(Real)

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
        QTest::addColumn<Real>("L");
        QTest::addColumn<Real>("p");
        QTest::addColumn<double>("Z");
        QTest::addColumn<double>("Phi");
        QTest::addColumn<int>("hundredthsOfDegree");
        QTest::addColumn<double>("periods"); // of the current in the time window
        QTest::addColumn<double>("Ymax");
        QTest::addColumn<double>("Ymin");
        auto row = [](const char* name, Real L, Real p, double Z, double Phi,
                      int hundredthsOfDegree, double periods, double Ymax, double Ymin) {
            QTest::newRow(name) << L << p << Z << Phi << hundredthsOfDegree << periods << Ymax
                                << Ymin;
        };
        // Resonance: no sample falls on a crest, so the extremes stay just inside ±Vo/R.
        row("resonance 1, 8", 1, 8, 1.0, 0.0, 0, 8.0, 9.99781, -9.99781);
        row("resonance 0.25, 16", 0.25L, 16, 1.0, 0.0, 0, 16.0, 9.99781, -9.99781);
        row("0.5, 2", 0.5L, 2, 31.01612, -1.538549, -8815, 4.0, 0.322398, -0.322245);
        row("10, 0.5", 10, 0.5L, 123.00407, -1.562667, -8953, 2.0, 0.0812954, -0.0812954);
        // 301 samples over 100 periods alias: the extremes are far from ±Vo/Z.
        row("1, 100", 1, 100, 99.36503, 1.560732, 8942, 100.0, 0.100634, -0.051194);
    }

    void examples() {
        QFETCH(Real, L);
        QFETCH(Real, p);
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
        QCOMPARE(RealBits(s.PhiDeg), RealBits(Real(hundredthsOfDegree) * kHundredth));
        QCOMPARE(double(s.Tmin), 0.0);
        QVERIFY(std::fabs(double(s.Tmax * s.p / (2 * kPi)) - periods) < 1e-12);
        // The quoted extremes carry six significant digits.
        QVERIFY(std::fabs(double(s.Ymax) - Ymax) < 1e-5 * std::fabs(Ymax));
        QVERIFY(std::fabs(double(s.Ymin) - Ymin) < 1e-5 * std::fabs(Ymin));
        // Sampling: T[0] is exactly 0, times accumulate by dt, and the extremes are the samples'.
        QCOMPARE(double(s.T[0]), 0.0);
        QCOMPARE(RealBits(s.T[1]), RealBits(s.dt));
        QVERIFY(std::fabs(double(s.T[300] - s.Tmax)) < 1e-12 * double(Abs(s.Tmax)));
        QCOMPARE(RealBits(s.t), RealBits(s.T[300]));
        Real lo = s.Y[0], hi = s.Y[0];
        for (int i = 1; i < kSampleCount; ++i) {
            lo = std::min(lo, s.Y[i]);
            hi = std::max(hi, s.Y[i]);
        }
        QCOMPARE(RealBits(lo), RealBits(s.Ymin));
        QCOMPARE(RealBits(hi), RealBits(s.Ymax));
    }

    void resonanceIsExact() {
        const CircuitState s = Solved(1, 8);
        QCOMPARE(RealBits(s.Z), RealBits(1.0L));
        QCOMPARE(RealBits(s.Phi), RealBits(0.0L));
        QCOMPARE(RealBits(s.Tmax), RealBits(6.2831853071795864769252867665590057684L));
        // Multiplied by the stored 1/300, not divided by 300.
        QCOMPARE(RealBits(s.dt), RealBits(s.Tmax * (1.0L / 300.0L)));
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
    // Each Phi is the 80-bit real whose x = Phi × 180 × (1/π) × 100 comes out exactly as named.
    void phaseRoundsHalvesToEven_data() {
        QTest::addColumn<Real>("Phi");
        QTest::addColumn<int>("hundredths");
        auto row = [](const char* name, Real Phi, int hundredths) {
            QTest::newRow(name) << Phi << hundredths;
        };
        row("x = 0.5 to 0", 0xb.702d34afc0c85fdp-17L, 0);
        row("x = 1.5 to 2", 0x8.9421e783d09647ep-15L, 2);
        row("x = 2.5 to 2", 0xe.4c3881dbb0fa77dp-15L, 2);
        row("x = -2.5 to -2", -0xe.4c3881dbb0fa77dp-15L, -2);
        row("x = -0.5 to 0, not -0", -0xb.702d34afc0c85fdp-17L, 0);
        row("x = 8815.5 to 8816", 0xc.4f0ae57e5138ap-3L, 8816);
        // x is the double nearest 2.4999, just below the half.
        row("x = 2.4999 to 2", 0xe.4c1306cf2376a3p-15L, 2);
    }

    void phaseRoundsHalvesToEven() {
        QFETCH(Real, Phi);
        QFETCH(int, hundredths);
        CircuitState s;
        s.Phi = Phi;
        RoundPhaseDegrees(s);
        QCOMPARE(RealBits(s.PhiDeg), RealBits(Real(hundredths) * kHundredth));
    }

    void sineIsZeroFromTwoToThe63() {
        volatile Real big = 9223372036854775808.0L; // 2^63
        QCOMPARE(double(CurrentAt(10, 1, 1, 0, big)), 0.0);
        QVERIFY(CurrentAt(10, 1, 1, 0, big - 1024) != 0);
        QVERIFY(std::fabs(double(CurrentAt(10, 2, 1, 0, kPi / 2)) - 5.0) < 1e-15);
    }

    // A fault ends the solution; what it assigned before keeps its new value, the rest the old.
    void faults_data() {
        QTest::addColumn<Real>("L");
        QTest::addColumn<Real>("p");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("wroteZandPhi");
        auto row = [](const char* name, Real L, Real p, const char* message, bool wroteZandPhi) {
            QTest::newRow(name) << L << p << QString(message) << wroteZandPhi;
        };
        row("p = 0 divides by zero", 1, 0, "Floating point division by zero", false);
        row("p = -0 divides by zero", 1, -0.0L, "Floating point division by zero", false);
        row("p·L beyond the range", 1e4000L, 1e4000L, "Floating point overflow", false);
        // 1/(p·C) is about 6.4e2471, and its square passes the largest real.
        row("X·X beyond the range", 0, 1e-2470L, "Floating point overflow", false);
    }

    void faults() {
        QFETCH(Real, L);
        QFETCH(Real, p);
        QFETCH(QString, message);
        QFETCH(bool, wroteZandPhi);
        CircuitState s = Stale();
        SetCircuitConstants(s);
        s.L = L;
        s.p = p;
        QString seen;
        try {
            SolveAndSample(s);
        } catch (const EMathError& e) {
            seen = e.what();
        }
        QCOMPARE(seen, message);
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
        QCOMPARE(RealBits(s.t), RealBits(s.T[failed]));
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
