// The windows' commands over a recording view: what each does, in which order, and what a failure
// leaves behind. The same steps run behind every front end.
#include "program/Program.h"

#include "base/Failures.h"
#include "base/FloatEnvironment.h"
#include "calc/Circuit.h"
#include "numtext/NumText.h"
#include "plot/PlotDrawing.h"
#include "tests/program/RecordingView.h"
#include "tests/support/RealBits.h"

#include <QTest>

namespace {

QStringList Lines(const std::vector<std::string>& calls) {
    QStringList lines;
    for (const std::string& call : calls)
        lines << QString::fromStdString(call);
    return lines;
}

// Whether the view's surface holds, over the whole frame of the plot for the main window's client
// area, what DrawPlot draws for `state`. Outside the frame an earlier, larger plot may remain.
bool HoldsPlot(RecordingView& view, const CircuitState& state) {
    const int w = view.client.width, h = view.client.height;
    Surface expected(view.surface.Width(), view.surface.Height());
    DrawPlot(expected, w, h, state);
    for (int y = 38; y <= h - 39; ++y)
        for (int x = 98; x <= w - 59; ++x)
            if (view.surface.Pixel(x, y) != expected.Pixel(x, y))
                return false;
    return true;
}

} // namespace

class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InitFloatingPointEnvironment(); }
    void cleanup() { DecimalMark = '.'; }

    void disegnaShowsTheResultsAndThePlot() {
        RecordingView view;
        Program program(view, "Risonanza");
        CircuitState state;
        view.inputs = {{InputBox::L, "1"}, {InputBox::P, "8"}};
        program.Disegna(state);
        QCOMPARE(Lines(view.Take()), QStringList({
                                         "show Phase",
                                         "text Phase 0",
                                         "show Amplitude",
                                         "text Amplitude 10.00",
                                         "announce Ampiezza 10.00, ritardo di fase 0 gradi",
                                         "front Graph",
                                         "describe Grafico incompleto",
                                         "describe Corrente i(t) per t da 0 a 6.28",
                                         "repaint plot",
                                     }));
        QVERIFY(HoldsPlot(view, state));
        QCOMPARE(view.surface.Width(), 833);

        // Again, with the graph window visible and a main window of another size.
        view.client = {600, 300};
        view.inputs[InputBox::L] = "0.5";
        view.inputs[InputBox::P] = "2";
        program.Disegna(state);
        QCOMPARE(view.resultText[ResultBox::Phase], "-88.15");
        QCOMPARE(view.resultText[ResultBox::Amplitude], "0.32");
        QVERIFY(view.Take().size() == 9);
        QVERIFY(HoldsPlot(view, state));
    }

    // A failure before the results leaves the boxes and the graph window as they were, keeps what
    // the state had been given, and shows the error box over the disabled windows.
    void disegnaFailures_data() {
        QTest::addColumn<QString>("L");
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readL");
        QTest::addColumn<bool>("readP");
        QTest::newRow("empty L") << ""
                                 << "8"
                                 << "'' is not a valid floating point value." << false << false;
        QTest::newRow("p not a number")
            << "0.25"
            << "otto"
            << "'otto' is not a valid floating point value." << true << false;
        QTest::newRow("p zero") << "0.25"
                                << "0"
                                << "Floating point division by zero." << true << true;
        QTest::newRow("overflow") << "1e4000"
                                  << "1e4000"
                                  << "Floating point overflow." << true << true;
    }
    void disegnaFailures() {
        QFETCH(QString, L);
        QFETCH(QString, p);
        QFETCH(QString, text);
        QFETCH(bool, readL);
        QFETCH(bool, readP);
        RecordingView view;
        Program program(view, "Sample");
        CircuitState state;
        view.inputs = {{InputBox::L, "0.5"}, {InputBox::P, "2"}};
        program.Disegna(state);
        view.Hide(ProgramWindow::Graph); // Ritorna'd away, results kept
        view.Take();

        view.inputs = {{InputBox::L, L.toStdString()}, {InputBox::P, p.toStdString()}};
        program.Disegna(state);
        QCOMPARE(Lines(view.Take()), QStringList({
                                         "release capture",
                                         "disable Main",
                                         "error box Main [Sample] " + text,
                                         "enable Main",
                                         "activate Main",
                                         "focus back",
                                     }));
        QCOMPARE(view.resultText[ResultBox::Phase], "-88.15");
        QVERIFY(!view.windows[ProgramWindow::Graph].visible);
        QVERIFY(view.windows[ProgramWindow::Main].enabled);
        QCOMPARE(RealBits(state.L), RealBits(readL ? ReadReal(L.toStdString()) : 0.5L));
        QCOMPARE(RealBits(state.p), RealBits(readP ? ReadReal(p.toStdString()) : 2.0L));
    }

    // The drawing fails part-way (every sample 0 makes the current axis divide 0 by 0): what was
    // drawn is shown and told as incomplete.
    void failureWhileDrawing() {
        RecordingView view;
        Program program(view, "Risonanza");
        CircuitState flat;
        SetCircuitConstants(flat);
        flat.L = 1;
        flat.p = 8;
        SolveAndSample(flat);
        for (Real& y : flat.Y)
            y = 0;
        flat.Ymin = flat.Ymax = 0;
        view.windows[ProgramWindow::Graph].visible = true;
        QVERIFY_THROWS_EXCEPTION(EInvalidOp, program.DrawGraph(flat));
        QCOMPARE(Lines(view.Take()), QStringList({"describe Grafico incompleto", "repaint plot"}));
        QCOMPARE(view.surface.Pixel(98, 38), clBlue);
    }

    // A failure right after the graph window was brought forward, before the desktop has
    // activated it: the box belongs to the graph window, which gets the activation back.
    void boxBelongsToTheWindowComingToFront() {
        RecordingView view;
        Program program(view, "Risonanza");
        CircuitState state;
        view.inputs = {{InputBox::L, "1"}, {InputBox::P, "8"}};
        program.Guarded([&] {
            program.Disegna(state);
            throw EInvalidOp();
        });
        const QStringList calls = Lines(view.Take());
        const qsizetype box = calls.indexOf("error box Graph [Risonanza] "
                                            "Invalid floating point operation.");
        QVERIFY2(box > 0, qPrintable(calls.join('\n')));
        QCOMPARE(calls.mid(box - 2), QStringList({
                                         "disable Main",
                                         "disable Graph",
                                         "error box Graph [Risonanza] "
                                         "Invalid floating point operation.",
                                         "enable Main",
                                         "enable Graph",
                                         "activate Graph",
                                         "focus back",
                                     }));
    }

    void inputChangeHidesBothResults() {
        RecordingView view;
        Program program(view, "Risonanza");
        program.InputChanged();
        QCOMPARE(Lines(view.Take()), QStringList({"hide Amplitude", "hide Phase"}));
    }

    void ritornaAndCloseBox() {
        RecordingView view;
        Program program(view, "Risonanza");
        view.windows[ProgramWindow::Graph].visible = true;
        view.surface.Resize(10, 10);
        view.surface.SetPenColor(clRed);
        view.surface.Rectangle(0, 0, 10, 10);
        view.active = ProgramWindow::Graph;
        program.Ritorna();
        QCOMPARE(Lines(view.Take()),
                 QStringList({"repaint plot", "describe ", "hide Graph", "front Main"}));
        QCOMPARE(view.surface.Pixel(0, 0), Color(0));

        view.windows[ProgramWindow::Graph].visible = true;
        program.GraphWindowClosed();
        QCOMPARE(Lines(view.Take()), QStringList({"repaint plot", "describe ", "hide Graph"}));
        program.Esci();
        QCOMPARE(Lines(view.Take()), QStringList({"quit"}));
    }

    // A box that cannot wait (a web page's) returns at once: the windows stay disabled until the
    // user closes it, and then the same steps follow as after a box that waited.
    void errorBoxThatDoesNotWait() {
        RecordingView view;
        view.errorBoxWaits = false;
        Program program(view, "risonanza");
        CircuitState state;
        view.inputs = {{InputBox::L, "1"}, {InputBox::P, "0"}};
        program.Disegna(state);
        QCOMPARE(Lines(view.Take()), QStringList({
                                         "release capture",
                                         "disable Main",
                                         "error box Main [risonanza] "
                                         "Floating point division by zero.",
                                     }));
        QVERIFY(program.ErrorBoxShows());
        QVERIFY(!view.windows[ProgramWindow::Main].enabled);

        program.ErrorBoxClosed();
        QCOMPARE(Lines(view.Take()), QStringList({"enable Main", "activate Main", "focus back"}));
        QVERIFY(!program.ErrorBoxShows());
        program.ErrorBoxClosed(); // a second close has nothing left to do
        QVERIFY(view.Take().empty());
    }

    // The box's own failure (out of memory) ends in the guard: nothing escapes a command.
    void failingErrorBoxEndsInTheGuard() {
        RecordingView view;
        Program program(view, "Risonanza");
        view.whileErrorBoxShows = [] { throw std::bad_alloc(); };
        program.Guarded([] { throw EZeroDivide(); });
        QVERIFY(Lines(view.Take())
                    .contains("error box Main [Risonanza] "
                              "Floating point division by zero."));
        QVERIFY(!view.windows[ProgramWindow::Main].enabled); // left as the failure left it
    }

    void startupFailure() {
        RecordingView view;
        Program program(view, "Risonanza");
        QVERIFY(program.RunStartupStep("TForm2 creation", [] {}));
        QVERIFY(!program.RunStartupStep("TForm1 creation", [] { throw EZeroDivide(); }));
        QCOMPARE(Lines(view.Take()),
                 QStringList({"startup box [Application Error] Exception EZeroDivide in module "
                              "risonanza at TForm1 creation.\nFloating point division by zero."}));
    }

    // Minimizing takes the windows shown; restoring shows them again and brings the one active
    // then to the front, or the main window when that one is no longer shown.
    void minimizeAndRestore_data() {
        QTest::addColumn<bool>("graphShown");
        QTest::addColumn<bool>("graphActive");
        QTest::addColumn<bool>("mainMinimizedFirst");
        QTest::addColumn<QStringList>("minimize");
        QTest::addColumn<QStringList>("restore");
        QTest::newRow("main alone") << false << false << false << QStringList({"hide Main"})
                                    << QStringList({"show Main", "front Main"});
        QTest::newRow("both, graph active")
            << true << true << false << QStringList({"hide Main", "hide Graph"})
            << QStringList({"show Main", "show Graph", "front Graph"});
        // Where the desktop minimizes the main window itself, only the graph window goes with it.
        QTest::newRow("main minimized by the desktop")
            << true << false << true << QStringList({"hide Graph"})
            << QStringList({"show Graph", "front Main"});
        QTest::newRow("nothing else shown")
            << false << false << true << QStringList() << QStringList();
    }
    void minimizeAndRestore() {
        QFETCH(bool, graphShown);
        QFETCH(bool, graphActive);
        QFETCH(bool, mainMinimizedFirst);
        QFETCH(QStringList, minimize);
        QFETCH(QStringList, restore);
        RecordingView view;
        Program program(view, "Risonanza");
        view.windows[ProgramWindow::Graph].visible = graphShown;
        program.WindowActivated(graphActive ? ProgramWindow::Graph : ProgramWindow::Main);
        view.windows[ProgramWindow::Main].minimized = mainMinimizedFirst;
        view.Take();

        program.ProgramMinimized();
        program.ProgramMinimized(); // twice changes nothing
        QVERIFY(program.IsMinimized());
        QCOMPARE(Lines(view.Take()), minimize);
        view.windows[ProgramWindow::Main].minimized = false;
        program.ProgramRestored();
        program.ProgramRestored();
        QVERIFY(!program.IsMinimized());
        QCOMPARE(Lines(view.Take()), restore);
    }

    // A window manager that minimizes the program's windows together may have each minimized
    // apart, in any order (Wine 10 under openbox): the graph window goes with the program and
    // comes back with it, restored. A graph window minimized on its own, with a window activated
    // or the user acting before the main window is minimized, stays minimized.
    void desktopMinimizesTogether_data() {
        QTest::addColumn<bool>("graphShown");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("minimize");
        QTest::addColumn<QString>("graphMinimized"); // hidden, minimized or shown, then
        QTest::addColumn<QStringList>("restore");
        QTest::addColumn<QString>("graphRestored");
        const QStringList both = {"hide Main", "hide Graph"};
        const QStringList bothBack = {"show Main", "show Graph", "front Graph"};
        QTest::newRow("graph window first")
            << true << QStringList({"graph", "main"}) << both << "hidden" << bothBack << "shown";
        QTest::newRow("main window first")
            << true << QStringList({"main", "graph"}) << both << "hidden" << bothBack << "shown";
        QTest::newRow("graph window alone, then the main window activated")
            << true << QStringList({"graph", "activated Main", "main"})
            << QStringList({"hide Main"}) << "minimized" << QStringList({"show Main", "front Main"})
            << "minimized";
        QTest::newRow("graph window alone, then a key")
            << true << QStringList({"graph", "key", "main"}) << QStringList({"hide Main"})
            << "minimized" << QStringList({"show Main", "front Main"}) << "minimized";
        QTest::newRow("graph window hidden")
            << false << QStringList({"graph", "main"}) << QStringList({"hide Main"}) << "hidden"
            << QStringList({"show Main", "front Main"}) << "hidden";
    }
    void desktopMinimizesTogether() {
        QFETCH(bool, graphShown);
        QFETCH(QStringList, events);
        QFETCH(QStringList, minimize);
        QFETCH(QString, graphMinimized);
        QFETCH(QStringList, restore);
        QFETCH(QString, graphRestored);
        RecordingView view;
        RecordingView::WindowState& graph = view.windows[ProgramWindow::Graph];
        const auto graphState = [&] {
            return QString(!graph.visible ? "hidden" : graph.minimized ? "minimized" : "shown");
        };
        Program program(view, "Risonanza");
        graph.visible = graphShown;
        program.WindowActivated(graphShown ? ProgramWindow::Graph : ProgramWindow::Main);
        view.Take();

        for (const QString& event : events) {
            if (event == "graph") {
                // The desktop minimizes it if the program lets it; a hidden window shows so.
                if (program.GraphWindowMinimizing())
                    graph.visible = graph.minimized = true;
            } else if (event == "main") {
                program.ProgramMinimized();
            } else if (event == "activated Main") {
                program.WindowActivated(ProgramWindow::Main);
            } else {
                program.UserActed();
            }
        }
        QCOMPARE(Lines(view.Take()), minimize);
        QCOMPARE(graphState(), graphMinimized);
        program.ProgramRestored();
        QCOMPARE(Lines(view.Take()), restore);
        QCOMPARE(graphState(), graphRestored);
    }

    // Under the error box, restoring shows the windows again and asks for none of them: the box
    // comes to the front, and a window manager may refuse to activate a window the box disables,
    // and mark it as demanding attention.
    void restoreUnderErrorBox() {
        RecordingView view;
        view.errorBoxWaits = false;
        Program program(view, "Risonanza");
        view.windows[ProgramWindow::Graph].visible = true;
        program.WindowActivated(ProgramWindow::Main);
        CircuitState state;
        view.inputs = {{InputBox::L, "1"}, {InputBox::P, "0"}};
        program.Disegna(state);
        QVERIFY(program.ErrorBoxShows());
        program.ProgramMinimized();
        view.Take();
        program.ProgramRestored();
        QCOMPARE(Lines(view.Take()), QStringList({"show Main", "show Graph"}));
    }

    void taskBarEntry() {
        RecordingView view;
        Program program(view, "Risonanza");
        view.windows[ProgramWindow::Graph].visible = true;
        program.WindowActivated(ProgramWindow::Graph);
        view.Take();
        program.TaskBarEntryActivated();
        QCOMPARE(Lines(view.Take()), QStringList({"front Graph"}));
        program.ProgramMinimized();
        view.Take();
        program.TaskBarEntryActivated();
        QCOMPARE(Lines(view.Take()), QStringList({"show Main", "show Graph", "front Graph"}));
    }
};

QTEST_GUILESS_MAIN(CommandsTest)
#include "CommandsTest.moc"
