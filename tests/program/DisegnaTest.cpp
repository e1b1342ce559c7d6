// Disegna up to what it shows: the result texts of the worked examples, and for each failure the
// step it stops at and what the state keeps.
#include "program/Disegna.h"

#include "base/FloatEnvironment.h"
#include "numtext/NumText.h"
#include "program/FailureText.h"
#include "tests/support/RealBits.h"

#include <QTest>

class DisegnaTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InitFloatingPointEnvironment(); }
    void cleanup() { DecimalMark = '.'; }

    void results_data() {
        QTest::addColumn<QString>("L");
        QTest::addColumn<QString>("p");
        QTest::addColumn<char>("mark");
        QTest::addColumn<QString>("amplitude");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("announcement");
        auto row = [](const char* name, const char* L, const char* p, char mark,
                      const char* amplitude, const char* phase, const char* announcement) {
            QTest::newRow(name) << QString(L) << QString(p) << mark << QString(amplitude)
                                << QString(phase) << QString(announcement);
        };
        // The largest sample is about 9.99781: the amplitude is that sample, not Vo/Z.
        row("resonance", "1", "8", '.', "10.00", "0", "Ampiezza 10.00, ritardo di fase 0 gradi");
        row("low frequency", "0.5", "2", '.', "0.32", "-88.15",
            "Ampiezza 0.32, ritardo di fase -88.15 gradi");
        row("decimal comma both ways", "0,5", "2", ',', "0,32", "-88,15",
            "Ampiezza 0,32, ritardo di fase -88,15 gradi");
        // The general format drops the trailing zero of -89.10.
        row("trailing zero dropped", "0.1", "1", '.', "0.16", "-89.1",
            "Ampiezza 0.16, ritardo di fase -89.1 gradi");
        row("below 0.01, three decimals", "1000", "8", '.', "0.001", "89.99",
            "Ampiezza 0.001, ritardo di fase 89.99 gradi");
        // About 0.00996: below the stored 0.01, so three decimals, rounding up to 0.010.
        row("just below 0.01", "126.5", "8", '.', "0.010", "89.94",
            "Ampiezza 0.010, ritardo di fase 89.94 gradi");
    }
    void results() {
        QFETCH(QString, L);
        QFETCH(QString, p);
        QFETCH(char, mark);
        QFETCH(QString, amplitude);
        QFETCH(QString, phase);
        QFETCH(QString, announcement);
        DecimalMark = mark;
        CircuitState state;
        const DisegnaResults results = RunDisegna(state, L.toStdString(), p.toStdString());
        QCOMPARE(QString::fromStdString(results.amplitudeText), amplitude);
        QCOMPARE(QString::fromStdString(results.phaseText), phase);
        QCOMPARE(QString::fromStdString(results.announcement), announcement);
        QCOMPARE(RealBits(state.L), RealBits(ReadReal(L.toStdString())));
        QCOMPARE(RealBits(state.p), RealBits(ReadReal(p.toStdString())));
    }

    // The inputs read as the user typed them give what the same inputs already read give.
    void readInputsAsTheTextsGive() {
        CircuitState fromTexts;
        CircuitState fromReals;
        const DisegnaResults texts = RunDisegna(fromTexts, "0.5", "2");
        const DisegnaResults reals = RunDisegna(fromReals, 0.5L, 2.0L);
        QCOMPARE(texts.amplitudeText, reals.amplitudeText);
        QCOMPARE(texts.phaseText, reals.phaseText);
        QCOMPARE(texts.announcement, reals.announcement);
        QCOMPARE(RealBits(fromTexts.PhiDeg), RealBits(fromReals.PhiDeg));
        QCOMPARE(RealBits(fromTexts.Ymax), RealBits(fromReals.Ymax));
    }

    void failures_data() {
        QTest::addColumn<QString>("L");
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("message");
        // What L and p hold afterwards, as the texts that give them.
        QTest::addColumn<QString>("keptL");
        QTest::addColumn<QString>("keptP");
        auto row = [](const char* name, const char* L, const char* p, const char* className,
                      const char* message, const char* keptL, const char* keptP) {
            QTest::newRow(name) << QString(L) << QString(p) << QString(className)
                                << QString(message) << QString(keptL) << QString(keptP);
        };
        // The state held L = 2 and p = 3 before.
        row("empty L", "", "8", "EConvertError", "'' is not a valid floating point value", "2",
            "3");
        row("L not a number, p never read", "x", "y", "EConvertError",
            "'x' is not a valid floating point value", "2", "3");
        // L is stored before p is read.
        row("p not a number", "0.5", "8 Hz", "EConvertError",
            "'8 Hz' is not a valid floating point value", "0.5", "3");
        row("p = 0", "1", "0", "EZeroDivide", "Floating point division by zero", "1", "0");
        row("p·L beyond the range", "1e4000", "1e4000", "EOverflow", "Floating point overflow",
            "1e4000", "1e4000");
    }
    void failures() {
        QFETCH(QString, L);
        QFETCH(QString, p);
        QFETCH(QString, className);
        QFETCH(QString, message);
        QFETCH(QString, keptL);
        QFETCH(QString, keptP);
        CircuitState state;
        state.L = 2;
        state.p = 3;
        state.Ymax = 77;
        FailureDescription failure;
        try {
            RunDisegna(state, L.toStdString(), p.toStdString());
            QFAIL("Disegna did not fail");
        } catch (...) {
            failure = DescribeCurrentFailure();
        }
        QCOMPARE(QString::fromStdString(failure.className), className);
        QCOMPARE(QString::fromStdString(failure.message), message);
        // The constants are set before anything is read.
        QCOMPARE(RealBits(state.Vo), RealBits(10));
        QCOMPARE(RealBits(state.R), RealBits(1));
        QCOMPARE(RealBits(state.C), RealBits(1.0L / 64));
        QCOMPARE(RealBits(state.L), RealBits(ReadReal(keptL.toStdString())));
        QCOMPARE(RealBits(state.p), RealBits(ReadReal(keptP.toStdString())));
        QCOMPARE(RealBits(state.Ymax), RealBits(77)); // no sampling finished
    }
};

QTEST_GUILESS_MAIN(DisegnaTest)
#include "DisegnaTest.moc"
