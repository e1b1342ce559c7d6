// The main window as its user meets it: what it shows at start-up, what typing and the commands
// do to the result boxes, the error box, the keyboard, and how the program ends.
#include "app/Application.h"
#include "app/desktop/ApplicationTitle.h"
#include "app/desktop/Placement.h"
#include "app/windows/Unit1.h"
#include "app/windows/Unit2.h"
#include "numtext/NumText.h"
#include "resources/DesignedWindows.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>

namespace {

struct BoxSeen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    bool plainText = false;
    bool windowsEnabled = true; // was any other program window enabled while it was shown?
};

// Runs `action` and answers the error box it opens, after `whileShown` has looked at it.
// Returns what the box showed, or nothing when no box opened.
std::optional<BoxSeen> AnswerErrorBox(const std::function<void()>& action,
                                      const std::function<void(QMessageBox*)>& whileShown = {}) {
    std::optional<BoxSeen> seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || seen)
            return;
        BoxSeen s;
        s.title = box->windowTitle();
        s.text = box->text();
        s.icon = box->icon();
        s.buttonCount = int(box->buttons().size());
        s.plainText = box->textFormat() == Qt::PlainText;
        s.windowsEnabled = false;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != box && window->isVisible() && window->isEnabled())
                s.windowsEnabled = true;
        seen = s;
        if (whileShown)
            whileShown(box);
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    action();
    return seen;
}

// Runs the message loop until it ends, after `action` has run inside it. A loop that does not end
// within the guard time ends with an exit code that no test expects.
int RunLoop(const std::function<void()>& action) {
    constexpr int kNotEnded = 99;
    QTimer::singleShot(0, action);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(kNotEnded); });
    guard.start(10000);
    return QApplication::exec();
}

void Disegna() {
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
}

void Inputs(const QString& L, const QString& p) {
    Form1->Edit1->setText(L);
    Form1->Edit2->setText(p);
}

QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// How a test changes an input, enters a text box, or ends the program.
enum class Change { Type, Backspace, Paste, Cut, Undo };
enum class Entry { Key, MouseClick };
enum class Quit { ClickEsci, SpaceOnEsci, CloseMainWindow };

QWidget* Control(const QString& name) {
    return Form1->findChild<QWidget*>(name);
}

const design::Control& Designed(Form1ControlId id) {
    return design::kForm1Controls[id - 1];
}

QColor Rgb(const design::Color& color) {
    return QColor(color.red, color.green, color.blue);
}

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Quit)

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StartApplication(*qApp); }

    void init() {
        DecimalMark = '.';
        Form1 = new TForm1(TheProgram());
        Form2 = new TForm2(TheProgram(), Form1);
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }

    void cleanup() { DestroyWindows(); }

    void startUp() {
        QCOMPARE(Form1->windowTitle(), QString::fromUtf8(design::kForm1.caption));
        QVERIFY(Form1->isVisible());
        QVERIFY(Form1->isActiveWindow());
        QVERIFY(!Form2->isVisible());
        for (QLineEdit* edit : {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4})
            QVERIFY(edit->text().isEmpty());
        QVERIFY(Form1->Edit4->isVisible());
        QVERIFY(!Form1->Edit3->isVisible());
        QCOMPARE(FocusName(), QStringLiteral("Edit1"));
        QCOMPARE(Form1->Button1->text(), QStringLiteral("Disegna"));
        QCOMPARE(Form1->Button2->text(), QStringLiteral("Esci"));
        QCOMPARE(Form1->Button1->cursor().shape(), Qt::WhatsThisCursor);
        QCOMPARE(Form1->Button2->cursor().shape(), Qt::SplitHCursor);
        QVERIFY(!Form1->windowIcon().isNull());

        // The outer frame has the designed size and stands at the designed spot when the screen
        // holds it, otherwise as near as the screen allows.
        const QRect available = Form1->screen()->availableGeometry();
        const QRect designed(design::kForm1.left, design::kForm1.top, design::kForm1.width,
                             design::kForm1.height);
        QCOMPARE(Form1->frameGeometry().size(), designed.size());
        QCOMPARE(Form1->frameGeometry().topLeft(), FitFrameOnScreen(designed, available));
        QVERIFY(available.contains(Form1->frameGeometry()));
    }

    void startUpEndsWithCode1OnFailure() {
        std::optional<bool> created;
        QGuiApplication::clipboard()->clear();
        QString copied;
        const auto seen = AnswerErrorBox(
            [&] {
                created = TheProgram().RunStartupStep("TForm1 creation",
                                                      [] { throw EConvertError("Broken layout"); });
            },
            [&](QMessageBox* shown) {
                QTest::keyClick(shown, Qt::Key_C, Qt::ControlModifier);
                copied = QGuiApplication::clipboard()->text();
            });
        QVERIFY(seen);
        QCOMPARE(copied, seen->text);
        QCOMPARE(seen->title, QStringLiteral("Application Error"));
        QCOMPARE(seen->icon, QMessageBox::Critical);
        QCOMPARE(seen->text,
                 QStringLiteral("Exception EConvertError in module %1 at TForm1 "
                                "creation.\nBroken layout.")
                     .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
        QCOMPARE(created, std::optional<bool>(false));
        QVERIFY(!AnswerErrorBox(
            [&] { created = TheProgram().RunStartupStep("TForm2 creation", [] {}); }));
        QCOMPARE(created, std::optional<bool>(true));
    }

    // Each label sizes itself to its caption in the font that stands in for the designed one;
    // the widths must stay close to the design or the captions crowd each other.
    void labels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("designed");
        // Every label, in creation order: later labels paint over earlier ones. Some captions
        // have doubled spaces inside or blanks at their ends.
        for (const design::Control& control : design::kForm1) {
            if (control.kind == design::ControlKind::Label)
                QTest::newRow(control.name)
                    << QString::fromUtf8(control.name) << QString::fromUtf8(control.caption)
                    << QRect(control.left, control.top, control.width, control.height);
        }
    }
    void labels() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, designed);
        auto* label = Form1->findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), caption);
        QVERIFY(label->isVisible());
        QVERIFY(label->autoFillBackground());
        QVERIFY(label->font().bold());
        QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(label->pos(), designed.topLeft());
        const double widthError =
            std::abs(label->width() - designed.width()) / double(designed.width());
        // Two-character captions are a pixel or two off, which is a large fraction of them.
        QVERIFY2(
            widthError < 0.06 || std::abs(label->width() - designed.width()) <= 3,
            qPrintable(
                QStringLiteral("width %1, designed %2").arg(label->width()).arg(designed.width())));
        QVERIFY2(std::abs(label->height() - designed.height()) <= 2,
                 qPrintable(QStringLiteral("height %1, designed %2")
                                .arg(label->height())
                                .arg(designed.height())));
    }

    // Later siblings paint over earlier ones: the labels in their creation order, then every
    // text box and button above all of them.
    void paintOrder() {
        const QObjectList stack = Form1->Label1->parent()->children();
        qsizetype previous = -1;
        for (const design::Control& control : design::kForm1) {
            const qsizetype at = stack.indexOf(Control(QString::fromUtf8(control.name)));
            QVERIFY2(at > previous, control.name);
            previous = at;
        }
    }

    void scrollBarsWhenClientIsSmall() {
        auto* box = Form1->findChild<QScrollArea*>();
        QVERIFY(!box->horizontalScrollBar()->isVisible());
        QVERIFY(!box->verticalScrollBar()->isVisible());
        Form1->resize(300, 200);
        QTRY_VERIFY(box->horizontalScrollBar()->isVisible());
        QVERIFY(box->verticalScrollBar()->isVisible());
        const design::Scrolling& scrolling = design::kForm1.scrolling;
        QCOMPARE(box->horizontalScrollBar()->singleStep(), scrolling.step);
        QCOMPARE(box->verticalScrollBar()->singleStep(), scrolling.step);
        QCOMPARE(box->horizontalScrollBar()->hasTracking(), scrolling.horizontalTracking);
        QCOMPARE(box->verticalScrollBar()->hasTracking(), scrolling.verticalTracking);
        // Scrolled far enough, the farthest control comes into view.
        box->horizontalScrollBar()->setValue(box->horizontalScrollBar()->maximum());
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
        const QRect esci(Form1->Button2->mapTo(box->viewport(), QPoint(0, 0)),
                         Form1->Button2->size());
        QVERIFY(box->viewport()->rect().contains(esci));
        QCOMPARE(Form1->ClientSize(), box->viewport()->size());
    }

    void systemColorsFollowTheDesktop() {
        const QPalette original = QApplication::palette();
        QPalette changed = original;
        changed.setColor(QPalette::Dark, QColor(1, 2, 3));
        changed.setColor(QPalette::Button, QColor(4, 5, 6));
        QApplication::setPalette(changed);
        const QColor background = Form1->Label1->parentWidget()->palette().color(QPalette::Window);
        const QColor boxBackground = Form1->Edit1->palette().color(QPalette::Base);
        const QColor labelBackground = Form1->Label3->palette().color(QPalette::Window);
        QApplication::setPalette(original);
        QCOMPARE(background, QColor(1, 2, 3));
        QCOMPARE(boxBackground, QColor(4, 5, 6));
        QCOMPARE(labelBackground, QColor(4, 5, 6));
        QCOMPARE(Form1->Label1->palette().color(QPalette::WindowText),
                 Rgb(Designed(Form1_Label1).text));
        QCOMPARE(Form1->Label1->palette().color(QPalette::Window),
                 Rgb(Designed(Form1_Label1).background));
        QCOMPARE(Form1->Edit1->palette().color(QPalette::Text), Rgb(Designed(Form1_Edit1).text));
    }

    // Any change of either input hides both results, whatever way the text changed.
    void inputChangeHidesResults_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<Change>("change");
        auto row = [](const char* name, const char* box, Change change) {
            QTest::newRow(name) << QString(box) << change;
        };
        row("typing into L", "Edit1", Change::Type);
        row("typing into p", "Edit2", Change::Type);
        row("deleting from L", "Edit1", Change::Backspace);
        row("pasting into p", "Edit2", Change::Paste);
        row("cutting from L", "Edit1", Change::Cut);
        row("undoing in p", "Edit2", Change::Undo);
    }
    void inputChangeHidesResults() {
        QFETCH(QString, box);
        QFETCH(Change, change);
        Inputs("1", "8");
        Disegna();
        QVERIFY(Form1->Edit3->isVisible());
        QVERIFY(Form1->Edit4->isVisible());
        auto* edit = qobject_cast<QLineEdit*>(Control(box));
        edit->setFocus();
        edit->end(false);
        switch (change) {
        case Change::Type:
            QTest::keyClick(edit, Qt::Key_5);
            break;
        case Change::Backspace:
            QTest::keyClick(edit, Qt::Key_Backspace);
            break;
        case Change::Paste:
            QGuiApplication::clipboard()->setText("0");
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            break;
        case Change::Cut:
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
            break;
        case Change::Undo:
            QTest::keyClick(edit, Qt::Key_5);
            Disegna();
            QVERIFY(Form1->Edit3->isVisible());
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
            break;
        }
        QVERIFY(!Form1->Edit3->isVisible());
        QVERIFY(!Form1->Edit4->isVisible());
        // Hiding keeps the texts.
        QVERIFY(!Form1->Edit3->text().isEmpty());
        QVERIFY(!Form1->Edit4->text().isEmpty());
    }

    void changeHidesPhaseBoxShownAtStartUp() {
        QTest::keyClick(Form1->Edit2, Qt::Key_1);
        QVERIFY(!Form1->Edit4->isVisible());
        QVERIFY(!Form1->Edit3->isVisible());
    }

    void disegnaShowsResults_data() {
        QTest::addColumn<char>("mark");
        QTest::addColumn<QString>("L");
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("amplitude");
        auto row = [](const char* name, char mark, const char* L, const char* p, const char* phase,
                      const char* amplitude) {
            QTest::newRow(name) << mark << QString(L) << QString(p) << QString(phase)
                                << QString(amplitude);
        };
        // At resonance no sample falls on a crest: the largest is about 9.99781.
        row("resonance", '.', "1", "8", "0", "10.00");
        row("resonance at p=16", '.', "0.25", "16", "0", "10.00");
        row("below resonance", '.', "0.5", "2", "-88.15", "0.32");
        // The general format drops the trailing zero of -89.10; Vo/Z is about 0.15647.
        row("trailing zero dropped", '.', "0.1", "1", "-89.1", "0.16");
        row("two periods for p below 1", '.', "10", "0.5", "-89.53", "0.08");
        // 301 samples over 100 periods alias: the largest is about 0.100634, not Vo/Z.
        row("aliased samples", '.', "1", "100", "89.42", "0.10");
        row("amplitude below 0.01", '.', "1000", "8", "89.99", "0.001");
        // About 0.00996: below 0.01, so three decimals, rounding up.
        row("just below 0.01", '.', "126.5", "8", "89.94", "0.010");
        row("exponent and blanks", '.', " 1e0 ", "8E+0", "0", "10.00");
        row("negative p", '.', "1", "-8", "0", "10.00");
        row("comma, below resonance", ',', "0,5", "2", "-88,15", "0,32");
        row("comma, below 0.01", ',', "1000", "8", "89,99", "0,001");
        row("comma, trailing zero dropped", ',', "0,1", "1", "-89,1", "0,16");
    }
    void disegnaShowsResults() {
        QFETCH(char, mark);
        QFETCH(QString, L);
        QFETCH(QString, p);
        QFETCH(QString, phase);
        QFETCH(QString, amplitude);
        DecimalMark = mark;
        Inputs(L, p);
        std::optional<BoxSeen> box;
        // Twice: the command keeps nothing between presses.
        for (int press = 0; press < 2; ++press) {
            box = AnswerErrorBox(Disegna);
            QVERIFY2(!box, qPrintable(box ? box->text : QString()));
            QCOMPARE(Form1->Edit4->text(), phase);
            QCOMPARE(Form1->Edit3->text(), amplitude);
            QVERIFY(Form1->Edit3->isVisible());
            QVERIFY(Form1->Edit4->isVisible());
            QVERIFY(Form2->isVisible());
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form2));
        }
        // The inputs are never rewritten.
        QCOMPARE(Form1->Edit1->text(), L);
        QCOMPARE(Form1->Edit2->text(), p);
    }

    void typedResultsAreOverwritten() {
        Inputs("1", "8");
        Disegna();
        Form1->Edit3->setText("nonsense");
        Form1->Edit4->setText("42");
        QVERIFY(Form1->Edit3->isVisible());
        Disegna();
        QCOMPARE(Form1->Edit3->text(), QStringLiteral("10.00"));
        QCOMPARE(Form1->Edit4->text(), QStringLiteral("0"));
    }

    // Every box is one line: a paste keeps its first line, wherever it lands in the box.
    void pasteKeepsTheFirstLine_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        auto row = [](const char* name, const char* box, const char* before, int cursor,
                      const char* pasted, const char* after) {
            QTest::newRow(name) << box << before << cursor << pasted << after;
        };
        row("line feed", "Edit2", "", 0, "8\n", "8");
        row("carriage return and line feed", "Edit1", "", 0, "1\r\n", "1");
        row("carriage return", "Edit2", "", 0, "8\r", "8");
        row("several lines", "Edit1", "", 0, "12\n34\n56", "12");
        row("empty first line", "Edit2", "", 0, "\n8", "");
        row("into the middle", "Edit1", "15", 1, "2\n3", "125");
        row("at the end", "Edit2", "0.", 2, "5\r\n\r\n", "0.5");
        row("one line untouched", "Edit1", "", 0, "2.5e3", "2.5e3");
        row("amplitude box", "Edit3", "", 0, "0.32\n", "0.32");
        row("phase box", "Edit4", "", 0, "-88.15\r\nx", "-88.15");
    }

    void pasteKeepsTheFirstLine() {
        QFETCH(QString, box);
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        auto* edit = qobject_cast<QLineEdit*>(Control(box));
        edit->setVisible(true);
        edit->setFocus(); // entering the box selects its text: place the cursor afterwards
        edit->setText(before);
        edit->setCursorPosition(cursor);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), after);
    }

    // A number copied with its line break reads as the number.
    void pastedInputsDraw() {
        Inputs("1", "");
        Form1->Edit2->setFocus();
        QGuiApplication::clipboard()->setText("8\n");
        QTest::keyClick(Form1->Edit2, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(!AnswerErrorBox(Disegna));
        QCOMPARE(Form1->Edit3->text(), QStringLiteral("10.00"));
        QCOMPARE(Form1->Edit4->text(), QStringLiteral("0"));
    }

    // A failed Disegna shows the error box and leaves the results and the graph window as they
    // were; the inputs it had read before the failure stay read.
    void disegnaFailures_data() {
        QTest::addColumn<QString>("L");
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readL");
        QTest::addColumn<bool>("readP");
        auto row = [](const char* name, const QString& L, const char* p, const char* text,
                      bool readL, bool readP) {
            QTest::newRow(name) << L << QString(p) << QString(text) << readL << readP;
        };
        row("L empty", "", "8", "'' is not a valid floating point value.", false, false);
        row("L not a number", "abc", "8", "'abc' is not a valid floating point value.", false,
            false);
        row("L with the other decimal mark", "0,5", "8",
            "'0,5' is not a valid floating point value.", false, false);
        // Shown as typed, not as markup.
        row("L looking like markup", "<b>1</b>", "8",
            "'<b>1</b>' is not a valid floating point value.", false, false);
        row("p not a number, L read", "2", " x y ", "' x y ' is not a valid floating point value.",
            true, false);
        // The message would exceed 4096 characters with the text in it.
        row("L too long for the message", QString(4059, u'x'), "8",
            "Format result longer than 4096 characters.", false, false);
        row("p zero", "1", "0", "Floating point division by zero.", true, true);
        row("p negative zero", "1", "-0", "Floating point division by zero.", true, true);
        row("overflow", "1e4000", "1e4000", "Floating point overflow.", true, true);
    }
    void disegnaFailures() {
        QFETCH(QString, L);
        QFETCH(QString, p);
        QFETCH(QString, text);
        QFETCH(bool, readL);
        QFETCH(bool, readP);
        Inputs("0.5", "2");
        Disegna();
        Form2->Button1->click(); // "Ritorna": the graph window hides
        QVERIFY(!Form2->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Inputs(L, p);
        // Pressed from the keyboard: the focus stays on the button afterwards.
        Form1->Button1->setFocus(Qt::TabFocusReason);
        const auto box = AnswerErrorBox([] { QTest::keyClick(Form1->Button1, Qt::Key_Space); });
        QVERIFY(box);
        QCOMPARE(box->text, text);
        QCOMPARE(box->title, ApplicationTitle);
        QCOMPARE(box->icon, QMessageBox::Critical);
        QCOMPARE(box->buttonCount, 1);
        QVERIFY(box->plainText);
        QVERIFY(!box->windowsEnabled);

        QVERIFY(Form1->isEnabled());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form1));
        QCOMPARE(FocusName(), QStringLiteral("Button1"));
        QVERIFY(!Form1->Edit3->isVisible());
        QVERIFY(!Form1->Edit4->isVisible());
        QCOMPARE(Form1->Edit3->text(), QStringLiteral("0.32"));
        QCOMPARE(Form1->Edit4->text(), QStringLiteral("-88.15"));
        QVERIFY(!Form2->isVisible());
        QVERIFY(Form1->State.L == (readL ? ReadReal(L.toStdString()) : 0.5L));
        QVERIFY(Form1->State.p == (readP ? ReadReal(p.toStdString()) : 2.0L));
        QVERIFY(Form1->State.R == 1.0L);

        // The program stays usable.
        Inputs("1", "8");
        QVERIFY(!AnswerErrorBox(Disegna));
        QCOMPARE(Form1->Edit4->text(), QStringLiteral("0"));
    }

    // Every sample exactly 0 (pL equals 1/(pC) exactly and every later sine argument is beyond
    // 2^63): the plot's current axis divides 0 by 0. The results are shown by then.
    void plotFailureKeepsResults() {
        Inputs("6.4e-41", "1e21");
        const auto box = AnswerErrorBox(Disegna);
        QVERIFY(box);
        QCOMPARE(box->text, QStringLiteral("Invalid floating point operation."));
        QCOMPARE(box->title, ApplicationTitle);
        QVERIFY(Form1->Edit3->isVisible());
        QVERIFY(Form1->Edit4->isVisible());
        QCOMPARE(Form1->Edit4->text(), QStringLiteral("0"));
        QCOMPARE(Form1->Edit3->text(), QStringLiteral("0.000"));
        QVERIFY(Form2->isVisible());
        // The graph window had just been brought to the front: it is active again.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form2));
    }

    void errorBox() {
        Inputs("1", "8");
        Disegna();
        QVERIFY(Form2->isVisible());
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QGuiApplication::clipboard()->clear();
        QString copied;
        bool graphEnabled = true;
        // Disabled, both windows keep their colors: the graph window's background and Ritorna's
        // face and caption, and the face and caption of the main window's Esci (which has no focus
        // to lose), look as they do while another window is active. Only the style shades the
        // buttons' edges.
        const QRect graphBackground(0, 0, 14, 60); // left of Ritorna
        const auto face = [](QWidget* button) {
            return button->grab(button->rect().adjusted(2, 2, -2, -2)).toImage();
        };
        const auto graphLook = [&] {
            return std::pair(Form2->grab(graphBackground).toImage(), face(Form2->Button1));
        };
        const auto graphBefore = graphLook();
        const QImage esciBefore = face(Form1->Button2);
        const QPalette mainPalette = Form1->palette();
        const QPalette graphPalette = Form2->palette();
        std::pair<QImage, QImage> graphShown;
        QImage esciShown;
        const auto box = AnswerErrorBox(
            [] { TheProgram().Guarded([] { throw EConvertError("Ends in a period."); }); },
            [&](QMessageBox* shown) {
                graphEnabled = Form2->isEnabled();
                graphShown = graphLook();
                esciShown = face(Form1->Button2);
                QTest::keyClick(shown, Qt::Key_C, Qt::ControlModifier);
                copied = QGuiApplication::clipboard()->text();
            });
        QCOMPARE(graphShown, graphBefore);
        QCOMPARE(esciShown, esciBefore);
        // The box leaves the windows' palettes untouched: no control is drawn and cached anew.
        QCOMPARE(Form1->palette().cacheKey(), mainPalette.cacheKey());
        QCOMPARE(Form2->palette().cacheKey(), graphPalette.cacheKey());
        QVERIFY(box);
        // The period is added in every case.
        QCOMPARE(box->text, QStringLiteral("Ends in a period.."));
        QCOMPARE(copied, box->text);
        QVERIFY(!box->windowsEnabled);
        QVERIFY(!graphEnabled);
        QVERIFY(Form1->isEnabled());
        QVERIFY(Form2->isEnabled());
        QVERIFY(Form2->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form1));
    }

    void localeChangeReloadsDecimalMark() {
        const QByteArray saved = qgetenv("LC_ALL");
        qputenv("LC_ALL", "C");
        DecimalMark = ',';
        QEvent localeChange(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &localeChange);
        if (saved.isNull())
            qunsetenv("LC_ALL");
        else
            qputenv("LC_ALL", saved);
        Inputs("0.5", "2");
        QVERIFY(!AnswerErrorBox(Disegna));
        QCOMPARE(Form1->Edit4->text(), QStringLiteral("-88.15"));
    }

    // Tab and Shift+Tab follow the tab order past hidden boxes; arrows on a button do the same.
    void focusMoves_data() {
        QTest::addColumn<bool>("resultsShown");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QList<Qt::Key>>("keys");
        QTest::addColumn<QStringList>("focus");
        auto row = [](const char* name, bool resultsShown, const char* start, QList<Qt::Key> keys,
                      QStringList focus) {
            QTest::newRow(name) << resultsShown << QString(start) << keys << focus;
        };
        const Qt::Key tab = Qt::Key_Tab, back = Qt::Key_Backtab;
        row("Tab skips the hidden amplitude", false, "Edit1", {tab, tab, tab, tab, tab},
            {"Edit2", "Button1", "Button2", "Edit4", "Edit1"});
        row("Tab through both results", true, "Button2", {tab, tab, tab},
            {"Edit3", "Edit4", "Edit1"});
        row("Shift+Tab backwards", false, "Edit1", {back, back, back, back},
            {"Edit4", "Button2", "Button1", "Edit2"});
        row("right and down on buttons go forward", false, "Button1", {Qt::Key_Right, Qt::Key_Down},
            {"Button2", "Edit4"});
        row("left and up on buttons go back", true, "Button2", {Qt::Key_Left, Qt::Key_Up},
            {"Button1", "Edit2"});
    }
    void focusMoves() {
        QFETCH(bool, resultsShown);
        QFETCH(QString, start);
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(QStringList, focus);
        if (resultsShown) {
            Inputs("1", "8");
            Disegna();
            Form1->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(Form1));
        }
        Control(start)->setFocus();
        for (qsizetype i = 0; i < keys.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), keys[i]);
            QCOMPARE(FocusName(), focus[i]);
        }
    }

    // Space or Enter presses the focused button; no button is the default, so Enter in a text
    // box presses nothing.
    void keysPress_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("ran");
        auto row = [](const char* name, const char* control, Qt::Key key, bool ran) {
            QTest::newRow(name) << QString(control) << key << ran;
        };
        row("Space on Disegna", "Button1", Qt::Key_Space, true);
        row("Return on Disegna", "Button1", Qt::Key_Return, true);
        row("keypad Enter on Disegna", "Button1", Qt::Key_Enter, true);
        row("Return in L", "Edit1", Qt::Key_Return, false);
        row("Return in p", "Edit2", Qt::Key_Return, false);
        row("Return in phase box", "Edit4", Qt::Key_Return, false);
    }
    void keysPress() {
        QFETCH(QString, control);
        QFETCH(Qt::Key, key);
        QFETCH(bool, ran);
        Inputs("1", "8");
        Control(control)->setFocus();
        QVERIFY(!AnswerErrorBox([&] { QTest::keyClick(Control(control), key); }));
        QCOMPARE(Form1->Edit3->isVisible(), ran);
        QCOMPARE(Form2->isVisible(), ran);
    }

    // A text box entered other than by a mouse click selects all its text.
    void enteringSelectsAll_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<Qt::Key>("key"); // for an entry by key
        QTest::addColumn<QString>("selected");
        auto row = [](const char* name, const char* start, Entry entry, Qt::Key key,
                      const char* selected) {
            QTest::newRow(name) << QString(start) << entry << key << QString(selected);
        };
        row("Tab into p", "Edit1", Entry::Key, Qt::Key_Tab, "12.5");
        row("Shift+Tab into L", "Edit2", Entry::Key, Qt::Key_Backtab, "0.5");
        row("left arrow from Disegna into p", "Button1", Entry::Key, Qt::Key_Left, "12.5");
        row("mouse click into p", "Edit1", Entry::MouseClick, Qt::Key_unknown, "");
    }
    void enteringSelectsAll() {
        QFETCH(QString, start);
        QFETCH(Entry, entry);
        QFETCH(Qt::Key, key);
        QFETCH(QString, selected);
        Inputs("0.5", "12.5");
        Control(start)->setFocus();
        if (entry == Entry::MouseClick)
            QTest::mouseClick(Form1->Edit2, Qt::LeftButton, {}, QPoint(5, 16));
        else
            QTest::keyClick(QApplication::focusWidget(), key);
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(edit);
        QCOMPARE(edit->selectedText(), selected);
    }

    void minimizingTakesTheGraphWindowAlong() {
        Inputs("1", "8");
        Disegna();
        QVERIFY(Form2->isVisible());
        Form1->showMinimized();
        QVERIFY(!Form2->isVisible());
        Form1->showNormal();
        QVERIFY(Form2->isVisible());
        QVERIFY(!Form2->isMinimized());
        // A graph window hidden before minimizing stays hidden.
        Form2->hide();
        Form1->showMinimized();
        Form1->showNormal();
        QVERIFY(!Form2->isVisible());
    }

    // Esci and closing the main window end the message loop with exit code 0.
    void quitting_data() {
        QTest::addColumn<Quit>("quit");
        QTest::addColumn<bool>("graphShown");
        QTest::newRow("Esci clicked") << Quit::ClickEsci << false;
        QTest::newRow("Esci by Space") << Quit::SpaceOnEsci << false;
        QTest::newRow("Esci with the graph window shown") << Quit::ClickEsci << true;
        QTest::newRow("main window closed") << Quit::CloseMainWindow << false;
    }
    void quitting() {
        QFETCH(Quit, quit);
        QFETCH(bool, graphShown);
        if (graphShown) {
            Inputs("1", "8");
            Disegna();
        }
        const int code = RunLoop([&] {
            switch (quit) {
            case Quit::ClickEsci:
                QTest::mouseClick(Form1->Button2, Qt::LeftButton);
                break;
            case Quit::SpaceOnEsci:
                Form1->Button2->setFocus();
                QTest::keyClick(Form1->Button2, Qt::Key_Space);
                break;
            case Quit::CloseMainWindow:
                Form1->close();
                break;
            }
        });
        QCOMPARE(code, 0);
    }

    void graphCloseBoxLeavesProgramRunning() {
        Inputs("1", "8");
        Disegna();
        const int code = RunLoop([] {
            Form2->close();
            QTimer::singleShot(0, [] { QCoreApplication::exit(Form1->isVisible() ? 7 : 8); });
        });
        QCOMPARE(code, 7);
        QVERIFY(!Form2->isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
