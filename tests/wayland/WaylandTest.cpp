// The program on a Wayland compositor (weston, GNOME's mutter or KDE's kwin): both windows drawn as
// the compositor shows them, Disegna, the error box and its copy through the Wayland clipboard,
// "Ritorna", the graph window a toplevel of its own, which comes under the main window when that
// one is clicked, and "Esci". The windows are driven through their widgets in-process; the
// compositor's own input (XTEST on the X display beneath it) only where the compositor must take
// part: clicks that activate.
#include "app/Application.h"
#include "app/windows/Unit1.h"
#include "app/windows/Unit2.h"
#include "base/FloatEnvironment.h"
#include "tests/wayland/WaylandDesktop.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <optional>

namespace {

const WaylandDesktop* desktop = nullptr;

// Milliseconds any wait gives the state it waits for: generous, since on a loaded machine the test
// runs fifteen times slower than alone. A wait that is met returns at once.
constexpr int Patience = 60000;

// Where `patch` appears, pixel for pixel, in `screen`.
std::optional<QPoint> Find(const QImage& screen, const QImage& patch) {
    const QImage p = patch.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y + p.height() <= screen.height(); ++y)
        for (int x = 0; x + p.width() <= screen.width(); ++x) {
            bool same = true;
            for (int j = 0; j < p.height() && same; ++j)
                same = std::equal(reinterpret_cast<const QRgb*>(p.constScanLine(j)),
                                  reinterpret_cast<const QRgb*>(p.constScanLine(j)) + p.width(),
                                  reinterpret_cast<const QRgb*>(screen.constScanLine(y + j)) + x);
            if (same)
                return QPoint(x, y);
        }
    return std::nullopt;
}

// A part of `widget` as it paints itself, in its own coordinates.
QImage Picture(QWidget* widget, const QRect& part) {
    return widget->grab(part).toImage();
}

// Waits, taking screenshots, until `patch` shows on the compositor's output (or stops showing,
// with `shown` false); returns where it showed. With `within`, it must show wholly inside it.
std::optional<QPoint> WaitOnScreen(const QImage& patch, bool shown = true,
                                   const QRect& within = QRect()) {
    QDeadlineTimer deadline(Patience);
    do {
        const QImage screen = desktop->Screenshot();
        if (!screen.isNull()) {
            std::optional<QPoint> at = Find(screen, patch);
            if (at && within.isValid() && !within.contains(QRect(*at, patch.size())))
                at.reset();
            if (at.has_value() == shown)
                return shown ? at : QPoint();
        }
        QTest::qWait(100);
    } while (!deadline.hasExpired());
    return std::nullopt;
}

// The window the application has made active: the compositor's word alone (what
// QWidget::isActiveWindow also reads) comes before the application has moved the focus into it.
QWidget* ActiveWindow() {
    return QApplication::activeWindow();
}

// Calls `seen` each time `watched` gets an event of `type`, while it lives.
class EventWatch : public QObject {
public:
    EventWatch(QObject* watched, QEvent::Type eventType, std::function<void()> onSeen)
        : type(eventType), seen(std::move(onSeen)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type)
            seen();
        return false;
    }

private:
    const QEvent::Type type;
    const std::function<void()> seen;
};

// The plot box, frame included, of the main window's client size, on the graph window.
QRect PlotBox() {
    const QSize client = Form1->ClientSize();
    return QRect(QPoint(98, 38), QPoint(client.width() - 59, client.height() - 39));
}

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT

    QPoint mainAt;                // where the main window's client area shows on the output
    QPoint graphAt;               // and the graph window's
    QPoint mainUncovered{-1, -1}; // a point of the main window's background the graph leaves bare

    void Disegna(const char* L, const char* p) {
        Form1->Edit1->setText(L);
        Form1->Edit2->setText(p);
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    }

    // Clicks there, then moves the pointer on, by default to the top left corner, out of the
    // windows' pictures. Motion and buttons go through one input queue, so the click lands before
    // the pointer moves.
    void Click(const QPoint& onScreen, const QPoint& then = QPoint(0, 0)) {
        XTest({"click", QString::number(onScreen.x()), QString::number(onScreen.y()),
               QString::number(then.x()), QString::number(then.y())});
    }

    void ParkPointer() { XTest({"move", "0", "0"}); }

    void XTest(const QStringList& arguments) {
        bool ok = false;
        desktop->Run("python3", QStringList{"-m", "harness.xtest"} + arguments, &ok);
        QVERIFY(ok);
    }

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
        InitFloatingPointEnvironment();
        StartApplication(*qApp);
        Form1 = new TForm1(TheProgram());
        Form2 = new TForm2(TheProgram(), Form1);
    }

    void cleanupTestCase() { DestroyWindows(); }

    // A failed step leaves the compositor's output as it stood, in the folder the test harness
    // keeps the failure's record in (python3 -m harness --desktop sets it).
    void cleanup() {
        const QString folder = qEnvironmentVariable("RISONANZA_FAILURE_FOLDER");
        if (QTest::currentTestFailed() && !folder.isEmpty() && QDir().mkpath(folder))
            desktop->Screenshot().save(folder + "/" + QTest::currentTestFunction() + ".png");
    }

    // The main window shows, and takes the keyboard.
    void startUp() {
        QVERIFY(QTest::qWaitForWindowExposed(Form1, Patience));
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), Form1, Patience);
        QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
        QWidget* client = Form1->Label1->parentWidget();
        const std::optional<QPoint> at = WaitOnScreen(Picture(client, client->rect()));
        QVERIFY2(at, "the main window is not on the output as it paints itself");
        mainAt = *at;
        QVERIFY(!Form2->isVisible());
    }

    // Disegna: the results in the main window, and the graph window in front with the plot, as
    // drawn, on the output. The graph window is nobody's child there.
    void disegnaShowsThePlot() {
        Disegna("1", "8");
        QCOMPARE(Form1->Edit3->text(), QString("10.00"));
        QCOMPARE(Form1->Edit4->text(), QString("0"));
        QVERIFY(QTest::qWaitForWindowExposed(Form2, Patience));
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), Form2, Patience);
        QCOMPARE(Form2->windowHandle()->transientParent(), nullptr);
        const std::optional<QPoint> box = WaitOnScreen(Picture(Form2, PlotBox()));
        QVERIFY2(box, "the plot is not on the output as drawn");
        graphAt = *box - PlotBox().topLeft();
        const QImage screen = desktop->Screenshot();
        QCOMPARE(screen.pixel(*box), qRgb(0, 0, 255));
    }

    // Clicking the main window where the graph window leaves it uncovered activates it and
    // brings it to the front, over the graph window.
    void clickingTheMainWindowBringsItToTheFront() {
        const QRect graph(graphAt - QPoint(10, 40), Form2->size() + QSize(20, 50));
        QWidget* client = Form1->Label1->parentWidget();
        const QRect main(mainAt, client->size());
        QPoint& uncovered = mainUncovered;
        for (int y = main.top() + 5; y < main.bottom() && uncovered.x() < 0; y += 10)
            for (int x = main.left() + 5; x < main.right() && uncovered.x() < 0; x += 10)
                if (!graph.contains(x, y) && !client->childAt(x - main.left(), y - main.top()))
                    uncovered = QPoint(x, y);
        if (uncovered.x() < 0)
            QSKIP("the compositor placed the graph window over the whole main window");
        Click(uncovered);
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), Form1, Patience);
        QVERIFY2(WaitOnScreen(Picture(client, client->rect())),
                 "the main window is not wholly in front");
    }

    // Disegna brings the graph window to the front with the keyboard, from behind the main
    // window or minimized, whether Disegna is clicked or pressed with Space or Enter: with the
    // compositor's own input, since mutter grants a client's activation only against the input
    // that asked for it. weston 10 lets no client activate a window.
    void disegnaBringsTheGraphForward_data() {
        QTest::addColumn<QString>("press"); // "click", or the X name of the key pressed
        QTest::addColumn<bool>("minimized");
        for (const char* press : {"click", "space", "Return"})
            for (const bool minimized : {false, true})
                QTest::addRow("%s, graph %s", press, minimized ? "minimized" : "covered")
                    << QString(press) << minimized;
    }

    void disegnaBringsTheGraphForward() {
        QFETCH(QString, press);
        QFETCH(bool, minimized);
        if (desktop->Compositor() == QLatin1String("weston"))
            return;
        QWidget* client = Form1->Label1->parentWidget();
        Click(mainUncovered);
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), Form1, Patience);
        QVERIFY2(WaitOnScreen(Picture(client, client->rect())), "the main window is not in front");
        if (minimized)
            Form2->showMinimized(); // as its frame's minimize button
        Form1->Edit3->clear();
        if (press == QLatin1String("click")) {
            // The pointer stays on the button, as a hand on the mouse leaves it.
            const QPoint disegna =
                mainAt + Form1->Button1->mapTo(client, Form1->Button1->rect().center());
            Click(disegna, disegna);
        } else {
            Form1->Button1->setFocus(Qt::TabFocusReason);
            XTest({"key", press});
        }
        QTRY_COMPARE_WITH_TIMEOUT(Form1->Edit3->text(), QString("10.00"), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), Form2, Patience);
        ParkPointer();
        QVERIFY2(WaitOnScreen(Picture(Form2, PlotBox())), "the graph window is not in front");
    }

    // A failure shows the error box over both windows, disabled, as the dialog of the window
    // that was active, which the compositor keeps it above: a click on that window leaves the
    // box in front, with the keyboard: mutter is told the box is modal; kwin 5.27, which knows
    // no modal dialog, gives that window the keyboard, and the box asks for it back at once.
    // Ctrl+C in the box puts its text on the compositor's clipboard, where another client reads
    // it; OK ends it.
    void errorBoxCopiesThroughTheClipboard() {
        Disegna("1", "8");
        // Left of the plot, below Ritorna.
        const QPoint inGraph = graphAt + QPoint(40, 200);
        Click(inGraph);
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), Form2, Patience);
        std::optional<QString> shown, pasted;
        bool bothDisabled = false;
        QWindow* parent = nullptr;
        QTimer::singleShot(0, [&] {
            QMessageBox* box = nullptr;
            // Answered however this ends, so that Disegna returns and a failure here shows.
            const auto answer = qScopeGuard([&] {
                if (box)
                    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            });
            QTRY_VERIFY_WITH_TIMEOUT(
                (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())), Patience);
            QVERIFY(QTest::qWaitForWindowExposed(box, Patience));
            shown = box->text();
            bothDisabled = !Form1->isEnabled() && !Form2->isEnabled();
            parent = box->windowHandle()->transientParent();
            // mutter maps the box in the output's corner and then moves it over its window: the
            // pointer goes where it stays. weston places it where it will.
            const QRect graph = desktop->Compositor() == QLatin1String("mutter")
                                    ? QRect(graphAt, Form2->size())
                                    : QRect();
            const std::optional<QPoint> boxAt =
                WaitOnScreen(Picture(box, box->rect()), true, graph);
            QVERIFY2(boxAt, "the box is not on the output, where it stays, as it paints itself");
            QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), box, Patience);
            // The click on the graph window, then the pointer onto the box, by its icon: once the
            // box hears of the pointer, the compositor has dealt with the click and said where the
            // keyboard goes.
            const QPoint byIcon = *boxAt + QPoint(20, 20);
            bool pointerOnBox = false;
            const EventWatch enter(box, QEvent::Enter, [&] { pointerOnBox = true; });
            Click(inGraph, byIcon);
            QTRY_VERIFY_WITH_TIMEOUT(pointerOnBox, Patience);
            ParkPointer();
            QVERIFY2(WaitOnScreen(Picture(box, box->rect())), "the box went under the graph");
            // kwin may give the graph window the keyboard for a moment: the box asks for it back.
            QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), box, Patience);
            // A click on the main window, whose dialog the box is not: the compositor activates
            // it, and the box comes back in front with the keyboard. weston 10 lets a client take
            // back neither.
            if (desktop->Compositor() != QLatin1String("weston")) {
                bool mainActivated = false;
                const EventWatch activate(Form1, QEvent::WindowActivate,
                                          [&] { mainActivated = true; });
                Click(mainUncovered);
                QTRY_VERIFY_WITH_TIMEOUT(mainActivated, Patience);
                QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), box, Patience);
                QVERIFY2(WaitOnScreen(Picture(box, box->rect())), "the box went under the main");
            }
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            QDeadlineTimer deadline(Patience);
            while (!pasted && !deadline.hasExpired()) {
                bool ok = false;
                const QByteArray text = desktop->Run("wl-paste", {"--no-newline"}, &ok);
                if (ok && !text.isEmpty())
                    pasted = QString::fromUtf8(text);
                else
                    QTest::qWait(100);
            }
        });
        Disegna("1", "0");
        QCOMPARE(shown, QString("Floating point division by zero."));
        QVERIFY(bothDisabled);
        QCOMPARE(parent, Form2->windowHandle());
        QCOMPARE(pasted, shown);
        QVERIFY(Form1->isEnabled() && Form2->isEnabled());
    }

    // The error box is of one size, which the compositor is told, and its frame offers neither
    // minimize nor maximize. Where the compositor leaves the frames to its clients (mutter,
    // weston), the box draws its own, with a close button, instead of Qt's, whose two buttons
    // would move it to the screen's corner (mutter 43), end the connection (weston 10, since the
    // box cannot take the maximized size) or minimize it out of the user's reach (weston 10).
    // Its close button closes it.
    void errorBoxFrameOffersOnlyClose() {
        bool oneSize = false, qtFrame = true, closed = false;
        QTimer::singleShot(0, [&] {
            QMessageBox* box = nullptr;
            const auto answer = qScopeGuard([&] {
                if (box && box->isVisible())
                    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            });
            QTRY_VERIFY_WITH_TIMEOUT(
                (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())), Patience);
            QVERIFY(QTest::qWaitForWindowExposed(box, Patience));
            QWindow* window = box->windowHandle();
            oneSize = window->minimumSize() == window->maximumSize() &&
                      window->size() == window->minimumSize();
            qtFrame = !window->frameMargins().isNull();
            const QList<QToolButton*> frameButtons = box->findChildren<QToolButton*>();
            if (desktop->Compositor() == QLatin1String("kwin")) {
                QVERIFY(frameButtons.isEmpty());
                closed = true;
                return;
            }
            QCOMPARE(frameButtons.size(), 1);
            const std::optional<QPoint> at = WaitOnScreen(Picture(box, box->rect()));
            QVERIFY2(at, "the box is not on the output as it paints itself");
            QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), box, Patience);
            QTest::mouseClick(frameButtons.first(), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!box->isVisible(), Patience);
            closed = true;
        });
        Disegna("1", "0");
        QVERIFY(oneSize);
        QVERIFY2(!qtFrame, "Qt draws the box's frame");
        QVERIFY(closed);
        QVERIFY(Form1->isEnabled() && Form2->isEnabled());
    }

    // "Ritorna" hides the graph window: the plot leaves the output. Disegna shows it again, in
    // front with the keyboard; "Ritorna" again gives the keyboard back to the main window.
    void ritornaHidesTheGraph() {
        const QImage plot = Picture(Form2, PlotBox());
        QTest::mouseClick(Form2->Button1, Qt::LeftButton);
        QVERIFY(!Form2->isVisible());
        QVERIFY2(WaitOnScreen(plot, false), "the plot stays on the output");

        Disegna("1", "8");
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), Form2, Patience);
        QVERIFY2(WaitOnScreen(plot), "the plot is not back on the output");
        QTest::mouseClick(Form2->Button1, Qt::LeftButton);
        QVERIFY2(WaitOnScreen(plot, false), "the plot stays on the output");
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), Form1, Patience);
    }

    // "Esci" ends the message loop with code 0.
    void esciEndsTheLoop() {
        QTimer::singleShot(0, [] { QTest::mouseClick(Form1->Button2, Qt::LeftButton); });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(3); });
        watchdog.start(Patience);
        QCOMPARE(QApplication::exec(), 0);
    }
};

int main(int argc, char* argv[]) {
    WaylandDesktop wayland;
    QString error;
    if (!wayland.FromEnvironment(&error)) {
        fprintf(stderr, "no Wayland desktop: %s\n", qPrintable(error));
        return 1;
    }
    desktop = &wayland;
    qputenv("QT_QPA_PLATFORM", "wayland");
    qunsetenv("DISPLAY");
    QApplication application(argc, argv);
    // A blinking text cursor would make the windows' pictures differ from moment to moment.
    QApplication::setCursorFlashTime(0);
    WaylandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WaylandTest.moc"
