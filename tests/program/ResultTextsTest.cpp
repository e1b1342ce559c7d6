// The two results as the main window shows them, checked against their texts.
#include "program/ResultTexts.h"

#include "calc/Circuit.h"
#include "numtext/NumText.h"

#include <QTest>

Q_DECLARE_METATYPE(Real)

class ResultTextsTest : public QObject {
    Q_OBJECT

private slots:
    // What the calculation leaves, as the two result boxes show it.
    void amplitudeText_data() {
        QTest::addColumn<Real>("Ymax");
        QTest::addColumn<QString>("text");
        auto row = [](const char* name, Real Ymax, const char* text) {
            QTest::newRow(name) << Ymax << QString(text);
        };
        row("resonance rounds up to 10", 9.99781L, "10.00");
        row("two decimals", 0.322398L, "0.32");
        row("magnitude of a negative largest sample", -0.0512L, "0.05");
        row("the stored 0.01 keeps two decimals", kHundredth, "0.01");
        // Just below the stored 0.01: three decimals, and the rounding carries back up to 0.010.
        row("just below 0.01", 0.00996L, "0.010");
        row("three decimals below 0.01", 0.00123L, "0.001");
        row("all samples zero, below 0.01", 0.0L, "0.000");
        row("more integer digits than six", 1234567.0L, "1.23457E6");
    }
    void amplitudeText() {
        QFETCH(Real, Ymax);
        QFETCH(QString, text);
        DecimalMark = '.';
        QCOMPARE(QString::fromStdString(AmplitudeText(Ymax)), text);
    }

    void phaseText_data() {
        QTest::addColumn<int>("hundredths"); // the phase is a whole number of the stored 0.01
        QTest::addColumn<QString>("text");
        auto row = [](const char* name, int hundredths, const char* text) {
            QTest::newRow(name) << hundredths << QString(text);
        };
        row("zero", 0, "0");
        row("below resonance", -8815, "-88.15");
        row("trailing zero dropped", -8910, "-89.1");
        row("above resonance", 8942, "89.42");
        row("a quarter turn", 9000, "90");
        row("smallest shown", -1, "-0.01");
    }
    void phaseText() {
        QFETCH(int, hundredths);
        QFETCH(QString, text);
        DecimalMark = '.';
        QCOMPARE(QString::fromStdString(PhaseText(hundredths * kHundredth)), text);
    }

    void resultTextsUseTheDecimalMark() {
        DecimalMark = ',';
        const QString amplitude = QString::fromStdString(AmplitudeText(0.322398L));
        const QString phase = QString::fromStdString(PhaseText(-8815 * kHundredth));
        DecimalMark = '.';
        QCOMPARE(amplitude, QString("0,32"));
        QCOMPARE(phase, QString("-88,15"));
    }
};

QTEST_GUILESS_MAIN(ResultTextsTest)
#include "ResultTextsTest.moc"
