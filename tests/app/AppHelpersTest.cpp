// The program's title from its executable's path, where the main window is placed, and the
// texts of the results.
#include "app/ApplicationTitle.h"
#include "app/Placement.h"
#include "app/ResultTexts.h"
#include "calc/Circuit.h"
#include "numtext/NumText.h"

#include <QTest>

Q_DECLARE_METATYPE(Real)

class AppHelpersTest : public QObject {
    Q_OBJECT

private slots:
    void title_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        auto row = [](const char* name, const char* path, const char* title) {
            QTest::newRow(name) << QString(path) << QString(title);
        };
        row("installed program", "/usr/bin/risonanza", "risonanza");
        row("upper case, extension", "/opt/x/SAMPLE.EXE", "Sample");
        // The cut is at the first dot, not the last.
        row("two dots", "/tmp/Two.Parts.exe", "Two");
        // Dots in the folders do not count: only what follows the last separator.
        row("dotted folder", "/home/a.b/build.dir/Riso", "Riso");
        row("first letter keeps its case", "/bin/rISONANZA", "risonanza");
        row("non-ASCII letters lowered", "/bin/ÀRÈA", "Àrèa");
        row("no folder", "Risonanza", "Risonanza");
        row("hidden file gives nothing", "/bin/.risonanza", "");
        row("single character", "/bin/X.exe", "X");
        row("empty path", "", "");
    }
    void title() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(TitleFromExecutablePath(path), title);
    }

    void runningExecutable() {
        QCOMPARE(ExecutablePath(), QCoreApplication::applicationFilePath());
    }

    void placement_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("corner");
        const QPoint designed(117, 534);
        QTest::newRow("large screen keeps the design") << QRect(0, 0, 1920, 1080) << designed;
        QTest::newRow("exact fit keeps the design") << QRect(117, 534, 763, 471) << designed;
        // 534 + 471 = 1005 > 768 - 40: the buttons would sit below the panel.
        QTest::newRow("laptop with bottom panel") << QRect(0, 0, 1366, 728) << QPoint(117, 257);
        QTest::newRow("narrow screen") << QRect(0, 0, 800, 1200) << QPoint(37, 534);
        QTest::newRow("panel at the left") << QRect(200, 0, 1720, 1080) << QPoint(200, 534);
        QTest::newRow("second screen to the right")
            << QRect(1920, 0, 1920, 1080) << QPoint(1920, 534);
        // Too small for the frame: the title bar stays reachable at the top-left.
        QTest::newRow("smaller than the frame") << QRect(10, 20, 640, 400) << QPoint(10, 20);
    }
    void placement() {
        QFETCH(QRect, available);
        QFETCH(QPoint, corner);
        QCOMPARE(FitFrameOnScreen(QRect(117, 534, 763, 471), available), corner);
    }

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

QTEST_GUILESS_MAIN(AppHelpersTest)
#include "AppHelpersTest.moc"
