// The program's title from its executable's path, and where the main window is placed.
#include "app/desktop/ApplicationTitle.h"
#include "app/desktop/Placement.h"

#include <QTest>

class AppHelpersTest : public QObject {
    Q_OBJECT

private slots:
    // The derivation is the program layer's (tests/program); here, the lower case Qt gives it.
    void title_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        auto row = [](const char* name, const char* path, const char* title) {
            QTest::newRow(name) << QString(path) << QString(title);
        };
        row("upper case, extension", "/opt/x/SAMPLE.EXE", "Sample");
        row("first letter keeps its case", "/bin/rISONANZA", "risonanza");
        row("non-ASCII letters lowered", "/bin/ÀRÈA", "Àrèa");
        row("non-ASCII first letter kept", "/bin/ÈRA", "Èra");
    }
    void title() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ProgramTitle(path), title);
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
};

QTEST_GUILESS_MAIN(AppHelpersTest)
#include "AppHelpersTest.moc"
