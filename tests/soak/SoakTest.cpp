// Ten thousand Disegna commands with random inputs: numbers of every magnitude and sign,
// garbage, empty, very long and non-ASCII texts. Each error box is answered. After every
// command the program must respond, and the result boxes, their visibility, the error box and
// the graph window must be what the independent references (tests/reference) say; over the whole
// run the process's memory must stay within a small bound.
//
// The seed is printed; RISONANZA_SOAK_SEED repeats a run.
#include "CircuitReference.h"
#include "NumTextReference.h"
#include "app/Application.h"
#include "app/desktop/ApplicationTitle.h"
#include "app/windows/Unit1.h"
#include "app/windows/Unit2.h"
#include "base/FloatEnvironment.h"
#include "numtext/NumText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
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

// What a Disegna with these texts must show, from the references' own reading, solution and
// writing, on a circuit that has seen the same commands as the window's.
struct Outcome {
    bool solved = false; // got past the solution: both result boxes show new texts
    QString phase;
    // The amplitude as the lowest and the highest the samples may give: the program's sine and
    // the reference's may differ by a few units in the last place, and by more for arguments so
    // large that reducing them by the x87's 66-bit pi loses digits.
    QString amplitudeLow, amplitudeHigh;
    QString error; // the error box's text, or empty
    QString kind;  // "drawn", or the failure's class
};

// Whether an amplitude text shows a value within the expected range.
bool Within(const QString& shown, const QString& low, const QString& high) {
    if (low == high)
        return shown == low;
    const auto value = [](const QString& text) {
        return reference::FromBits(reference::ReadReal(text.toStdString(), DecimalMark).bits);
    };
    return value(low) <= value(shown) && value(shown) <= value(high);
}

QString ClassOf(const std::string& message) {
    if (message == "Floating point division by zero")
        return QStringLiteral("EZeroDivide");
    if (message == "Floating point overflow")
        return QStringLiteral("EOverflow");
    if (message == "Invalid floating point operation")
        return QStringLiteral("EInvalidOp");
    return QStringLiteral("EConvertError");
}

Outcome Expected(reference::Circuit& c, const QString& L, const QString& p) {
    Outcome o;
    const auto fail = [&o](const std::string& message) {
        o.error = QString::fromStdString(message) + u'.';
        o.kind = ClassOf(message);
        return o;
    };
    reference::SetCircuitConstants(c);
    // L is stored before p is read.
    const auto read = [](const QString& text, long double& into) {
        const std::string utf8 = text.toStdString();
        const reference::ReadOutcome outcome = reference::ReadReal(utf8, DecimalMark);
        // Past 10^-5119 the value read is the program's own choice: follow it.
        if (outcome.accepted)
            into = outcome.valueOpen ? ReadReal(utf8) : reference::FromBits(outcome.bits);
        return outcome;
    };
    if (const reference::ReadOutcome outcome = read(L, c.L); !outcome.accepted)
        return fail(outcome.message);
    if (const reference::ReadOutcome outcome = read(p, c.p); !outcome.accepted)
        return fail(outcome.message);
    if (const std::string fault = reference::SolveAndSample(c); !fault.empty())
        return fail(fault);
    if (const std::string fault = reference::RoundPhaseDegrees(c); !fault.empty())
        return fail(fault);
    o.solved = true;
    o.phase = QString::fromStdString(
        reference::WriteRealGeneral(reference::BitsOf(c.PhiDeg), 15, DecimalMark));
    long double largestArgument = 0;
    for (const long double argument : c.sineArgument)
        largestArgument = std::max(largestArgument, std::fabs(argument));
    const long double tolerance =
        std::fabs(c.Vo / c.Z) * std::ldexp(1.0L, -60) * (1 + largestArgument);
    const auto text = [](long double amplitude) {
        return QString::fromStdString(reference::WriteRealFixed(
            reference::BitsOf(amplitude), 6, amplitude < 0.01L ? 3 : 2, DecimalMark));
    };
    const long double amplitude = std::fabs(c.Ymax);
    o.amplitudeLow = text(std::max(amplitude - tolerance, 0.0L));
    o.amplitudeHigh = text(amplitude + tolerance);
    // The drawing's one fault within the window's sizes: the current axis is drawn when zero
    // lies within the samples' range, and maps it by dividing by that range, 0/0 when every
    // sample is 0. The curve divides only when the range is not empty.
    if (c.Ymin <= 0 && c.Ymax >= 0 && c.Ymax == c.Ymin)
        return fail("Invalid floating point operation");
    o.kind = QStringLiteral("drawn");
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
        Form1 = new TForm1(TheProgram());
        Form2 = new TForm2(TheProgram(), Form1);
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
        reference::Circuit expected;            // zero, like the window's at creation
        bool resultsVisible[2] = {false, true}; // Edit3, Edit4 at start-up
        Outcome results;                        // of the last Disegna that solved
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

            const Outcome want = Expected(expected, L, p);
            const int boxesBefore = answerer.shown;
            QElapsedTimer commandClock;
            commandClock.start();
            QTest::mouseClick(Form1->Button1, Qt::LeftButton);
            if (want.solved) {
                resultsVisible[0] = resultsVisible[1] = true;
                results = want;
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
            QVERIFY2(Within(Form1->Edit3->text(), results.amplitudeLow, results.amplitudeHigh) &&
                         Form1->Edit4->text() == results.phase,
                     qPrintable(where + ": results " + Form1->Edit3->text() + ", " +
                                Form1->Edit4->text() + "; expected " + results.amplitudeLow +
                                " to " + results.amplitudeHigh + ", " + results.phase));
            QVERIFY2(Form2->isVisible() == graphVisible, qPrintable(where + ": graph window"));
            QVERIFY2(reference::BitsOf(Form1->State.L) == reference::BitsOf(expected.L) &&
                         reference::BitsOf(Form1->State.p) == reference::BitsOf(expected.p),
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
