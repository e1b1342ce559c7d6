// The activation bookkeeping, one table of event sequences: which window counts as active, and
// when the program asks for a window once more.
#include "program/Activation.h"

#include <QTest>

namespace {

using Request = ActivationTracker::Request;

// One event, written as the table reads: "asked Main", "settling Graph", "active Main" (the
// desktop activated it), "lost Main" (to no window of the program), "user", "handler". The
// result column lists what each event answered: the window asked for again, or "-".
QString Run(ActivationTracker& tracker, const QString& event) {
    const QStringList words = event.split(' ');
    const auto window = [&] {
        return words.value(1) == "Graph" ? ProgramWindow::Graph : ProgramWindow::Main;
    };
    std::optional<ProgramWindow> again;
    if (words[0] == "asked")
        tracker.Asked(window(), false, Request::Plain);
    else if (words[0] == "settling")
        tracker.Asked(window(), false, Request::Settling);
    else if (words[0] == "active")
        again = tracker.Activated(window());
    else if (words[0] == "lost")
        again = tracker.LostToOutside(window());
    else if (words[0] == "user")
        tracker.UserActed();
    else if (words[0] == "handler")
        tracker.HandlerStarts();
    else
        qFatal("unknown event %s", qPrintable(event));
    return !again ? "-" : *again == ProgramWindow::Main ? "Main" : "Graph";
}

} // namespace

class ActivationTest : public QObject {
    Q_OBJECT

private slots:
    void askingAgain_data() {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("answers");
        auto row = [](const char* name, QStringList events, QStringList answers) {
            QTest::newRow(name) << events << answers;
        };
        // A plain request (Disegna) is never repeated: the user may choose another window through
        // the window manager, which the program does not see.
        row("plain request, another window chosen", {"asked Graph", "active Main"}, {"-", "-"});
        row("plain request, lost", {"asked Graph", "lost Graph"}, {"-", "-"});
        // The error box closed: the window manager activates the window it prefers after the
        // program's request, and the program asks once more.
        row("settling, desktop chooses another", {"settling Graph", "active Main", "active Main"},
            {"-", "Graph", "-"});
        row("settling, requested first, then another",
            {"settling Graph", "active Graph", "active Main", "active Graph", "active Main"},
            {"-", "-", "Graph", "-", "-"});
        row("settling, lost to no window", {"settling Main", "lost Main", "lost Main"},
            {"-", "Main", "-"});
        row("settling, another window lost", {"settling Main", "lost Graph"}, {"-", "-"});
        row("user acts first", {"settling Graph", "user", "active Main"}, {"-", "-", "-"});
        row("a later plain request replaces it", {"settling Graph", "asked Main", "active Graph"},
            {"-", "-", "-"});
        // A new handler does not end the settling: only the user's own action does.
        row("handler between", {"settling Graph", "handler", "active Main"}, {"-", "-", "Graph"});
    }
    void askingAgain() {
        QFETCH(QStringList, events);
        QFETCH(QStringList, answers);
        ActivationTracker tracker;
        QStringList got;
        for (const QString& event : events)
            got << Run(tracker, event);
        QCOMPARE(got, answers);
    }

    // A window asked for counts as coming to the front until the desktop activates a window or
    // the next handler starts; the last active window is the one asked for or activated last.
    void comingToFrontAndLastActive() {
        ActivationTracker tracker;
        QVERIFY(!tracker.ComingToFront());
        QVERIFY(!tracker.LastActive());
        tracker.Asked(ProgramWindow::Graph, false, Request::Plain);
        QCOMPARE(tracker.ComingToFront(), ProgramWindow::Graph);
        QCOMPARE(tracker.LastActive(), ProgramWindow::Graph);
        tracker.Activated(ProgramWindow::Main);
        QVERIFY(!tracker.ComingToFront());
        QCOMPARE(tracker.LastActive(), ProgramWindow::Main);
        tracker.Asked(ProgramWindow::Graph, false, Request::Plain);
        tracker.HandlerStarts();
        QVERIFY(!tracker.ComingToFront());
        QCOMPARE(tracker.LastActive(), ProgramWindow::Graph);
        // Already active: nothing is coming.
        tracker.Asked(ProgramWindow::Main, true, Request::Plain);
        QVERIFY(!tracker.ComingToFront());
    }
};

QTEST_GUILESS_MAIN(ActivationTest)
#include "ActivationTest.moc"
