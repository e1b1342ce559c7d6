// The graph window on the offscreen platform: created hidden where it belongs, shown and hidden
// by Disegna, "Ritorna" and its close box, and the plot shown and kept across repaints.
#include "app/Application.h"
#include "app/desktop/Placement.h"
#include "app/windows/Unit1.h"
#include "app/windows/Unit2.h"
#include "base/Failures.h"
#include "base/FloatEnvironment.h"
#include "calc/Circuit.h"
#include "plot/PlotDrawing.h"
#include "resources/DesignedWindows.h"
#include "tests/support/SolvedCircuit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <optional>

namespace {

const design::Control& DesignedButton() {
    return design::kForm2Controls[Form2_Button1 - 1];
}

QImage Shown() {
    return Form2->grab().toImage();
}

// Counts the paint events the plot's viewport gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Whether `draw` makes the shown window repaint its plot area by itself, failing or not.
template <class Draw> bool Repaints(Draw&& draw) {
    QCoreApplication::processEvents(); // nothing pending from before
    PaintCounter counter(Form2->findChild<QScrollArea*>()->viewport());
    draw();
    return QTest::qWaitFor([&] { return counter.paints > 0; }, 1000);
}

// Whether the window shows, over the whole frame of the plot for the main window's client area,
// the pixels DrawPlot puts on a surface of its own.
bool ShowsPlot(const QImage& shown, const CircuitState& state) {
    const int w = Form1->ClientSize().width(), h = Form1->ClientSize().height();
    Surface expected(w, h);
    DrawPlot(expected, w, h, state);
    for (int y = 38; y <= h - 39; ++y)
        for (int x = 98; x <= w - 59; ++x)
            if (shown.pixel(x, y) != expected.Pixel(x, y))
                return false;
    return true;
}

// Whether the plot area, right of the button, shows nothing but the background.
bool OnlyBackground(const QImage& shown, const QColor& background) {
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 100; x < shown.width(); ++x)
            if (shown.pixelColor(x, y) != background)
                return false;
    return true;
}

} // namespace

class GraphWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        InitFloatingPointEnvironment();
        Form1 = new TForm1(TheProgram());
        Form2 = new TForm2(TheProgram(), Form1);
    }

    void cleanupTestCase() { DestroyWindows(); }

    void init() {
        // Each case starts as the user would, not in the wake of the last one's requests.
        TheProgram().UserActed();
        Form2->hide();
        Form1->BringToFront();
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
    }

    // Runs first: the window as it is created.
    void createdHidden() {
        QVERIFY(!Form2->isVisible());
        QVERIFY(Form2->isWindow());
        QCOMPARE(Form2->parentWidget(), Form1);
        QCOMPARE(Form2->windowTitle(), QString("Grafico"));
        QCOMPARE(Form2->Button1->text(), QString("Ritorna"));
        const design::Control& button = DesignedButton();
        QCOMPARE(Form2->Button1->geometry(),
                 QRect(button.left, button.top, button.width, button.height));
        QCOMPARE(Form2->Button1->cursor().shape(), Qt::DragMoveCursor);
        QVERIFY(Form2->Button1->font().bold());
        QCOMPARE(Form2->Button1->focusPolicy(), Qt::StrongFocus);
        // Neither scroll bar follows its thumb while dragged.
        auto* box = Form2->findChild<QScrollArea*>();
        QVERIFY(!box->horizontalScrollBar()->hasTracking());
        QVERIFY(!box->verticalScrollBar()->hasTracking());

        Form2->BringToFront();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        // Its window's transient parent is the main window's. On X11 that is not written out
        // (no WM_TRANSIENT_FOR): there the two windows are siblings in the program's group.
        QCOMPARE(Form2->windowHandle()->transientParent(), Form1->windowHandle());
        // The outer frame gets the designed size once the platform has framed the window.
        const QRect available = Form2->screen()->availableGeometry();
        const QRect designed(design::kForm2.left, design::kForm2.top, design::kForm2.width,
                             design::kForm2.height);
        QTRY_COMPARE(Form2->frameGeometry(),
                     QRect(FitFrameOnScreen(designed, available), designed.size()));
    }

    void showAndBringToFront() {
        Form2->BringToFront();
        QTRY_COMPARE(QApplication::activeWindow(), Form2);
        // Again while visible, with the main window in front.
        Form1->BringToFront();
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        Form2->BringToFront();
        QTRY_COMPARE(QApplication::activeWindow(), Form2);
        QVERIFY(Form2->isVisible());
    }

    void ritornaReturnsToTheMainWindow() {
        Form2->BringToFront();
        QTRY_COMPARE(QApplication::activeWindow(), Form2);
        QTest::mouseClick(Form2->Button1, Qt::LeftButton);
        QVERIFY(!Form2->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
    }

    // Ritorna is the window's one focus stop: it has the focus after Disegna, Tab keeps it there,
    // and Space or Enter presses it.
    void ritornaHasTheFocus_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("Space") << QList<int>{Qt::Key_Space};
        QTest::newRow("Return") << QList<int>{Qt::Key_Return};
        QTest::newRow("keypad Enter") << QList<int>{Qt::Key_Enter};
        QTest::newRow("Tab, then Space") << QList<int>{Qt::Key_Tab, Qt::Key_Space};
        QTest::newRow("Shift+Tab, then Space") << QList<int>{Qt::Key_Backtab, Qt::Key_Space};
        QTest::newRow("arrows, then Return")
            << QList<int>{Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Return};
    }
    void ritornaHasTheFocus() {
        QFETCH(QList<int>, keys);
        Form1->Edit1->setText("1");
        Form1->Edit2->setText("8");
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QTRY_COMPARE(QApplication::activeWindow(), Form2);
        QCOMPARE(QApplication::focusWidget(), Form2->Button1);
        for (const int key : keys) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            if (key != keys.last())
                QCOMPARE(QApplication::focusWidget(), Form2->Button1);
        }
        QVERIFY(!Form2->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
    }

    void closeBoxOnlyHides() {
        Form2->BringToFront();
        QTRY_COMPARE(QApplication::activeWindow(), Form2);
        QVERIFY(Form2->close());
        QVERIFY(!Form2->isVisible());
        QVERIFY(Form1->isVisible());
        Form2->BringToFront();
        QVERIFY(Form2->isVisible());
    }

    void scrollBarsOnlyWhenTheButtonDoesNotFit_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        // The client area just holds the button at this size.
        const design::Control& button = DesignedButton();
        const QSize extent(button.left + button.width, button.top + button.height);
        QTest::newRow("large") << QSize(design::kForm2.width, design::kForm2.height) << false
                               << false;
        QTest::newRow("just wide and tall enough") << extent << false << false;
        QTest::newRow("too narrow") << QSize(extent.width() - 29, 300) << true << false;
        QTest::newRow("too short") << QSize(300, extent.height() - 19) << false << true;
    }

    void scrollBarsOnlyWhenTheButtonDoesNotFit() {
        QFETCH(QSize, size);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        auto* box = Form2->findChild<QScrollArea*>();
        Form2->BringToFront();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        const QSize designed = Form2->size();
        const auto restore = qScopeGuard([&] { Form2->resize(designed); });
        Form2->resize(size);
        QTRY_COMPARE(Form2->size(), size);
        QTRY_COMPARE(box->horizontalScrollBar()->isVisible(), horizontal);
        QTRY_COMPARE(box->verticalScrollBar()->isVisible(), vertical);
    }

    // The plot's pixels show in the window, the background beyond the box is the highlight
    // color, and both survive a repaint of the shown window; hiding it clears the plot.
    void plotShownAndKept() {
        const int W = Form1->ClientSize().width(), H = Form1->ClientSize().height();
        const CircuitState state = Solved(1, 8);
        Form2->BringToFront();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        QVERIFY(Repaints([&] { TheProgram().DrawGraph(state); }));
        QImage shown = Shown();
        QVERIFY(ShowsPlot(shown, state));
        const QColor background = Form2->palette().color(QPalette::Highlight);
        QCOMPARE(shown.pixelColor(W - 40, H / 2), background);
        QCOMPARE(shown.pixelColor(50, H - 20), background);

        Form2->resize(Form2->width() - 30, Form2->height() + 10);
        QTest::qWait(10);
        shown = Shown();
        QVERIFY(ShowsPlot(shown, state));
        QCOMPARE(shown.pixelColor(W - 40, H + 5), background);

        QTest::mouseClick(Form2->Button1, Qt::LeftButton);
        Form2->BringToFront();
        QVERIFY(OnlyBackground(Shown(), background));
    }

    // A plot drawn for a large main window leaves nothing behind once the window is hidden:
    // the next, smaller plot stands alone on the background.
    void hidingClearsALargerPlot_data() {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("Ritorna") << false;
        QTest::newRow("close box") << true;
    }

    void hidingClearsALargerPlot() {
        QFETCH(bool, byCloseBox);
        const QSize designed = Form1->size();
        const auto restore = qScopeGuard([&] { Form1->resize(designed); });
        Form1->Edit1->setText("1");
        Form1->Edit2->setText("8");
        Form1->resize(1500, 1000);
        QTRY_COMPARE(Form1->size(), QSize(1500, 1000));
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        if (byCloseBox)
            QVERIFY(Form2->close());
        else
            QTest::mouseClick(Form2->Button1, Qt::LeftButton);
        Form1->resize(designed);
        QTRY_COMPARE(Form1->size(), designed);
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(Form2));

        const QSize client = Form1->ClientSize();
        const QImage shown = Shown();
        QVERIFY(ShowsPlot(shown, Solved(1, 8)));
        // Right of and below the new frame, where the larger plot's box and curve were.
        const QColor background = Form2->palette().color(QPalette::Highlight);
        const QRect frame(98, 38, client.width() - 156, client.height() - 76);
        const QRect viewport = Form2->findChild<QScrollArea*>()->viewport()->rect();
        for (int y = 0; y < viewport.height(); ++y)
            for (int x = 100; x < viewport.width(); ++x)
                if (!frame.contains(x, y))
                    QCOMPARE(shown.pixelColor(x, y), background);
    }

    // A failing drawing ends at the fault, and what it drew before shows: here the fill that
    // covered the earlier curve, the frame and the time axis.
    void failedDrawingStaysShown() {
        const int W = Form1->ClientSize().width(), H = Form1->ClientSize().height();
        Form2->BringToFront();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        TheProgram().DrawGraph(Solved(1, 8));
        CircuitState zero = Solved(1, 8);
        for (Real& y : zero.Y)
            y = 0;
        zero.Ymin = zero.Ymax = 0;
        std::optional<QString> message;
        QVERIFY(Repaints([&] {
            try {
                TheProgram().DrawGraph(zero);
            } catch (const EInvalidOp& e) {
                message = e.what();
            }
        }));
        QCOMPARE(message, QString("Invalid floating point operation"));
        const QImage shown = Shown();
        QCOMPARE(shown.pixelColor(98, 38), QColor(0, 0, 255));
        QCOMPARE(shown.pixelColor(100, 41), QColor(0, 0, 128));
        for (int y = 39; y <= H - 40; ++y)
            for (int x = 101; x <= W - 60; ++x)
                QCOMPARE(shown.pixelColor(x, y), QColor(Qt::white));
    }

    // Disegna in the main window brings the graph window to the front with the plot sized by
    // the main window's client area.
    void disegnaDrawsTheGraph() {
        Form1->Edit1->setText("1");
        Form1->Edit2->setText("8");
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QVERIFY(Form2->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), Form2);
        QVERIFY(ShowsPlot(Shown(), Solved(1, 8)));
    }
};

QTEST_MAIN(GraphWindowTest)
#include "GraphWindowTest.moc"
