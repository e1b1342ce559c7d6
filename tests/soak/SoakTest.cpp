// Ten thousand Disegna commands with random inputs: numbers of every magnitude and sign,
// garbage, empty, very long and non-ASCII texts. Each error box is answered. After every
// command the program must respond, and the result boxes, their visibility, the error box and
// the graph window must be what the calculation called directly says; over the whole run the
// process's memory must stay within a small bound.
//
// The seed is printed; RISONANZA_SOAK_SEED repeats a run.
#include "app/Application.h"
#include "app/desktop/ApplicationTitle.h"
#include "app/windows/Unit1.h"
#include "app/windows/Unit2.h"
#include "base/FloatEnvironment.h"
#include "calc/Circuit.h"
#include "numtext/NumText.h"
#include "plot/PlotDrawing.h"
#include "plot/ResultTexts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <map>
#include <random>

namespace {

constexpr int kCommands = 10000;
// Caches (glyphs, styles, the error box) fill up here: with Qt 6.4 within 1000 commands, with
// Qt 6.8 (Debian 13) within about 3000, after which the memory stays flat to 10,000.
constexpr int kWarmUp = 4000;
constexpr long kMemoryBoundKb = 2048; // growth allowed after the warm-up

long ResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// The texts a user might type, or paste, into L or p.
class Typing {
public:
    explicit Typing(std::uint64_t seed) : rng(seed) {}

    // L and p for one command. Nearly half are what a student types, so that plots are drawn as
    // often as error boxes are shown; the rest are any texts at all, and now and then a pair
    // that reaches a rarer failure.
    std::pair<QString, QString> Inputs() {
        const int kind = Below(100);
        if (kind < 45)
            return {Everyday(), Everyday()};
        if (kind < 47)
            return HardPair();
        return {Text(), Text()};
    }

    int Below(std::size_t n) {
        return int(std::uniform_int_distribution<std::size_t>(0, n - 1)(rng));
    }

private:
    QString Text() {
        const int kind = Below(100);
        if (kind < 30)
            return Number();
        if (kind < 55)
            return Everyday();
        if (kind < 70)
            return Garbage();
        if (kind < 76)
            return QString();
        if (kind < 88)
            return NonAscii();
        if (kind < 90)
            return VeryLong();
        return Special();
    }

    // Pairs that reach the rarer failures: every sample 0 (the plot's 0/0), overflow, p = 0.
    std::pair<QString, QString> HardPair() {
        static const std::pair<const char*, const char*> pairs[] = {
            {"6.4e-41", "1e21"}, {"1e4000", "1e4000"}, {"1", "0"},
            {"1", "-0"},         {"1", "1e-2470"},     {"1", "300"},
        };
        const auto& pair = pairs[Below(std::size(pairs))];
        return {QString::fromLatin1(pair.first), QString::fromLatin1(pair.second)};
    }

    QString Digits(int count) {
        QString digits;
        for (int i = 0; i < count; ++i)
            digits += QChar(u'0' + Below(10));
        return digits;
    }

    // Any sign, any number of digits, any exponent: from the denormals to beyond the range.
    QString Number() {
        QString text = QStringList{"", "-", "+"}[Below(3)] + Digits(Below(22));
        if (Below(2))
            text += u'.' + Digits(Below(22));
        if (Below(3))
            text += QStringList{"e", "E"}[Below(2)] + QStringList{"", "-", "+"}[Below(3)] +
                    QString::number(Below(5500));
        return QStringList{"", " "}[Below(2)] + text + QStringList{"", " "}[Below(2)];
    }

    // Magnitudes a student types, so that most commands get as far as the plot.
    QString Everyday() {
        const double magnitude = std::pow(10.0, std::uniform_real_distribution<>(-3, 3)(rng));
        return QString::number(Below(4) ? magnitude : -magnitude, 'g', 1 + Below(17));
    }

    QString Garbage() {
        QString text;
        for (int i = Below(24); i > 0; --i)
            text += QChar(u' ' + Below(95)); // printable ASCII
        return text;
    }

    // A fixed alphabet, so the warm-up has met every glyph the run draws.
    QString NonAscii() {
        static const QStringList alphabet = {"0", "1", "5", ".",  ",",  "e", "à", "è",
                                             "é", "ì", "ò", "ù",  "°",  "π", "ν", "€",
                                             "—", "½", "²", "中", "文", "Ω", "😀", "\u00a0"};
        QString text;
        for (int i = 1 + Below(16); i > 0; --i)
            text += alphabet[Below(alphabet.size())];
        return text;
    }

    // Long enough, in some runs, for the conversion message to pass its 4096-character limit.
    QString VeryLong() {
        const int length = 1000 + Below(5000);
        if (Below(2))
            return u'1' + Digits(length) + QStringLiteral("e-") + QString::number(length);
        return QString(length, QChar(u'x' + Below(3)));
    }

    QString Special() {
        static const char* const texts[] = {"0",      "-0",      "8",   "1", "300", "1e4932",
                                            "1e5000", "1e-4950", "0.5", "2", "inf", "nan"};
        return QString::fromLatin1(texts[Below(std::size(texts))]);
    }

    std::mt19937_64 rng;
};

// What a Disegna with these texts must show, from the calculation called directly on a state
// that has seen the same commands as the window's.
struct Outcome {
    bool solved = false; // got past the solution: both result boxes show new texts
    QString phase;
    QString amplitude;
    QString error; // the error box's text, or empty
    QString kind;  // "drawn", or the failure's class
};

Outcome Direct(CircuitState& s, const QString& L, const QString& p, QSize client) {
    Outcome o;
    try {
        SetCircuitConstants(s);
        s.L = ReadReal(L.toStdString());
        s.p = ReadReal(p.toStdString());
        SolveAndSample(s);
        RoundPhaseDegrees(s);
        o.solved = true;
        o.phase = QString::fromStdString(PhaseText(s.PhiDeg));
        o.amplitude = QString::fromStdString(AmplitudeText(s.Ymax));
        Surface scratch(1, 1); // the faults depend on the samples, not on the surface
        DrawPlot(scratch, client.width(), client.height(), s);
        o.kind = QStringLiteral("drawn");
    } catch (const Exception& failure) {
        o.error = QString::fromStdString(failure.Message()) + u'.';
        o.kind = QString::fromLatin1(failure.ClassName());
    }
    return o;
}

// Answers every error box as soon as it shows, noting its caption and text.
class BoxAnswerer : public QObject {
public:
    QString caption;
    QString text;
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                ++shown;
                caption = box->windowTitle();
                text = box->text();
                QMetaObject::invokeMethod(
                    box, [box] { box->button(QMessageBox::Ok)->click(); }, Qt::QueuedConnection);
            }
        }
        return false;
    }
};

QtMessageHandler testLog = nullptr;

// The offscreen platform notes at every show and raise what it cannot do: ten thousand times
// over, that would drown the run's own report.
void QuietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.startsWith(QLatin1String("This plugin does not support")))
        testLog(type, context, text);
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        testLog = qInstallMessageHandler(QuietPlatformNotes);
        InitFloatingPointEnvironment();
        StartApplication(*qApp);
        DecimalMark = '.';
        Form1 = new TForm1();
        Form2 = new TForm2(Form1);
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }

    void cleanupTestCase() { DestroyWindows(); }

    void tenThousandCommands() {
        bool seeded = false;
        std::uint64_t seed = qEnvironmentVariable("RISONANZA_SOAK_SEED").toULongLong(&seeded);
        if (!seeded)
            seed = (std::uint64_t(std::random_device()()) << 32) | std::random_device()();
        qInfo("seed %llu (RISONANZA_SOAK_SEED=%llu repeats this run)",
              static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
        Typing typing(seed);

        BoxAnswerer answerer;
        qApp->installEventFilter(&answerer);
        CircuitState expected;                  // zero, like the window's at creation
        bool resultsVisible[2] = {false, true}; // Edit3, Edit4 at start-up
        QString resultTexts[2];
        bool graphVisible = false;
        std::map<QString, int> outcomes;
        std::map<QString, qint64> nanoseconds; // spent in the command, by outcome
        long warmKb = 0, peakKb = 0;
        QElapsedTimer clock;
        clock.start();

        for (int command = 0; command < kCommands; ++command) {
            const QString where = QStringLiteral("command %1 of seed %2").arg(command).arg(seed);
            auto [L, p] = typing.Inputs();
            // Now and then the user presses Disegna again without changing anything.
            if (typing.Below(10) == 0) {
                L = Form1->Edit1->text();
                p = Form1->Edit2->text();
            }
            if (L != Form1->Edit1->text() || p != Form1->Edit2->text())
                resultsVisible[0] = resultsVisible[1] = false;
            Form1->Edit1->setText(L);
            Form1->Edit2->setText(p);
            if (graphVisible && typing.Below(8) == 0) {
                QTest::mouseClick(Form2->Button1, Qt::LeftButton); // "Ritorna"
                graphVisible = false;
            }

            const Outcome want = Direct(expected, L, p, Form1->ClientSize());
            const int boxesBefore = answerer.shown;
            QElapsedTimer commandClock;
            commandClock.start();
            QTest::mouseClick(Form1->Button1, Qt::LeftButton);
            if (want.solved) {
                resultsVisible[0] = resultsVisible[1] = true;
                resultTexts[0] = want.amplitude;
                resultTexts[1] = want.phase;
                graphVisible = true;
            }

            // The program responds: the box is gone, the windows take input, events flow.
            bool responded = false;
            QTimer::singleShot(0, qApp, [&] { responded = true; });
            QVERIFY2(QTest::qWaitFor([&] { return responded; }, 5000), qPrintable(where));
            nanoseconds[want.kind] += commandClock.nsecsElapsed();
            QVERIFY2(!QApplication::activeModalWidget(), qPrintable(where));
            QVERIFY2(Form1->isEnabled() && Form2->isEnabled(), qPrintable(where));

            const bool failed = !want.error.isEmpty();
            QVERIFY2(answerer.shown - boxesBefore == (failed ? 1 : 0),
                     qPrintable(where + ": expected " + (failed ? want.error : "no error box")));
            if (failed) {
                QVERIFY2(
                    answerer.text == want.error,
                    qPrintable(where + ": box said " + answerer.text + ", expected " + want.error));
                QVERIFY2(answerer.caption == ApplicationTitle, qPrintable(where));
            }
            QVERIFY2(Form1->Edit3->isVisible() == resultsVisible[0] &&
                         Form1->Edit4->isVisible() == resultsVisible[1],
                     qPrintable(where + ": result boxes shown or hidden wrongly"));
            QVERIFY2(Form1->Edit3->text() == resultTexts[0] &&
                         Form1->Edit4->text() == resultTexts[1],
                     qPrintable(where + ": results " + Form1->Edit3->text() + ", " +
                                Form1->Edit4->text() + "; expected " + resultTexts[0] + ", " +
                                resultTexts[1]));
            QVERIFY2(Form2->isVisible() == graphVisible, qPrintable(where + ": graph window"));
            QVERIFY2(Form1->State.L == expected.L && Form1->State.p == expected.p,
                     qPrintable(where + ": L or p stored wrongly"));
            ++outcomes[want.kind];

            if (command + 1 == kWarmUp)
                warmKb = ResidentKb();
            if (command + 1 > kWarmUp && (command + 1) % 100 == 0)
                peakKb = std::max(peakKb, ResidentKb());
        }

        qInfo("%d commands in %.1f s; resident memory %ld kB after the warm-up, at most %ld kB "
              "after it",
              kCommands, clock.elapsed() / 1000.0, warmKb, peakKb);
        for (const auto& [outcome, count] : outcomes)
            qInfo("%6d  %-14s %.2f ms each", count, qPrintable(outcome),
                  nanoseconds[outcome] / 1e6 / count);
        // The run met what it is meant to: plots, conversion failures, arithmetic faults.
        QVERIFY(outcomes["drawn"] > kCommands / 10);
        for (const char* failure : {"EConvertError", "EZeroDivide", "EOverflow", "EInvalidOp"})
            QVERIFY2(outcomes[failure] > 0, failure);
#if defined(__SANITIZE_ADDRESS__)
        qInfo("memory bound not checked: AddressSanitizer keeps freed memory in quarantine");
#else
        QVERIFY2(peakKb - warmKb <= kMemoryBoundKb,
                 qPrintable(QStringLiteral("grew by %1 kB").arg(peakKb - warmKb)));
#endif
    }
};

QTEST_MAIN(SoakTest)
#include "SoakTest.moc"
