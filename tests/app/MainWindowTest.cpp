// The main window as its user meets it: what it shows at start-up, what typing and the commands
// do to the result boxes, the error box, the keyboard, and how the program ends.
#include "app/Application.h"
#include "app/Placement.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "numtext/NumText.h"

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

Qt::Key KeyNamed(const QString& name) {
    static const QHash<QString, Qt::Key> keys = {
        {"Tab", Qt::Key_Tab},     {"Backtab", Qt::Key_Backtab}, {"Right", Qt::Key_Right},
        {"Left", Qt::Key_Left},   {"Up", Qt::Key_Up},           {"Down", Qt::Key_Down},
        {"Space", Qt::Key_Space}, {"Return", Qt::Key_Return},   {"Enter", Qt::Key_Enter},
    };
    return keys.value(name);
}

QWidget* Control(const QString& name) {
    return Form1->findChild<QWidget*>(name);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StartApplication(*qApp); }

    void init() {
        DecimalMark = '.';
        Form1 = new TForm1();
        Form2 = new TForm2(Form1);
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }

    void cleanup() { DestroyWindows(); }

    void startUp() {
        QCOMPARE(Form1->windowTitle(), QStringLiteral("LRC in c.a. Risonanza"));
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
        QCOMPARE(Form1->frameGeometry().size(), QSize(763, 471));
        QCOMPARE(Form1->frameGeometry().topLeft(),
                 FitFrameOnScreen(QRect(117, 534, 763, 471), available));
        QVERIFY(available.contains(Form1->frameGeometry()));
    }

    void startUpEndsWithCode1OnFailure() {
        std::optional<bool> created;
        const auto seen = AnswerErrorBox([&] {
            created = CreateWindow("TForm1 creation", [] { throw EConvertError("Broken layout"); });
        });
        QVERIFY(seen);
        QCOMPARE(seen->title, QStringLiteral("Application Error"));
        QCOMPARE(seen->icon, QMessageBox::Critical);
        QCOMPARE(seen->text,
                 QStringLiteral("Exception EConvertError in module %1 at TForm1 "
                                "creation.\nBroken layout.")
                     .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
        QCOMPARE(created, std::optional<bool>(false));
        QVERIFY(!AnswerErrorBox([&] { created = CreateWindow("TForm2 creation", [] {}); }));
        QCOMPARE(created, std::optional<bool>(true));
    }

    // Each label sizes itself to its caption in the font that stands in for the designed one;
    // the widths must stay close to the design or the captions crowd each other.
    void labels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("design");
        // In creation order: later labels paint over earlier ones.
        QTest::newRow("Label1") << "Label1"
                                << "Quirino Palde" << QRect(312, 0, 154, 29);
        QTest::newRow("Label2") << "Label2"
                                << "Circuito RLC alimentato in ca: Risonanza"
                                << QRect(192, 32, 487, 29);
        QTest::newRow("Label3") << "Label3"
                                << "L=" << QRect(232, 224, 24, 24);
        QTest::newRow("Label4") << "Label4"
                                << "p=" << QRect(352, 224, 25, 24);
        QTest::newRow("Label5") << "Label5"
                                << "Ampiezza A=" << QRect(216, 288, 124, 24);
        QTest::newRow("Label7") << "Label7"
                                << "Ri=Vo.Sen(p.t)-Li'-q/C --> Li''+Ri'+i/C=pVo.Cos(pt)"
                                << QRect(192, 64, 465, 24);
        QTest::newRow("Label20") << "Label20"
                                 << "Pulsazione p=" << QRect(288, 88, 113, 20);
        QTest::newRow("Label21") << "Label21"
                                 << "2πν" << QRect(400, 88, 30, 20);
        // Doubled space inside and a blank at the end.
        QTest::newRow("Label10")
            << "Label10"
            << "Valori fissati in unità arbitrarie: Vo=10, R=1, C=1/64.  Input L e p "
            << QRect(128, 160, 520, 20);
        QTest::newRow("Label11") << "Label11"
                                 << "Soluzione: i=(A/Z).Sen(pt+Phi), " << QRect(232, 112, 254, 20);
        // A blank at the start.
        QTest::newRow("Label13") << "Label13"
                                 << " Z=RadQ[R^2+(pL-1/pC)^2],  Phi=ArcTan[(pL-1/pC)/R]"
                                 << QRect(160, 136, 427, 20);
        QTest::newRow("Label12") << "Label12"
                                 << "Si ha risonanza per pL=1/pC. In tal caso: A(max)=Vo/R e Phi=0."
                                 << QRect(160, 184, 508, 20);
        QTest::newRow("Label8") << "Label8"
                                << "Ritardo di fase Phi°=" << QRect(160, 328, 189, 24);
    }
    void labels() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, design);
        auto* label = Form1->findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), caption);
        QVERIFY(label->isVisible());
        QVERIFY(label->autoFillBackground());
        QVERIFY(label->font().bold());
        QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(label->pos(), design.topLeft());
        const double widthError =
            std::abs(label->width() - design.width()) / double(design.width());
        // Two-character captions are a pixel or two off, which is a large fraction of them.
        QVERIFY2(
            widthError < 0.06 || std::abs(label->width() - design.width()) <= 3,
            qPrintable(
                QStringLiteral("width %1, designed %2").arg(label->width()).arg(design.width())));
        QVERIFY2(std::abs(label->height() - design.height()) <= 2,
                 qPrintable(QStringLiteral("height %1, designed %2")
                                .arg(label->height())
                                .arg(design.height())));
    }

    // Later siblings paint over earlier ones: the labels in their creation order, then every
    // text box and button above all of them.
    void paintOrder() {
        const QObjectList stack = Form1->Label1->parent()->children();
        const QStringList order = {"Label1",  "Label2",  "Label3",  "Label4",  "Label5",
                                   "Label7",  "Label20", "Label21", "Label10", "Label11",
                                   "Label13", "Label12", "Label8",  "Edit1",   "Edit2",
                                   "Button1", "Button2", "Edit3",   "Edit4"};
        qsizetype previous = -1;
        for (const QString& name : order) {
            const qsizetype at = stack.indexOf(Control(name));
            QVERIFY2(at > previous, qPrintable(name));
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
        QCOMPARE(box->horizontalScrollBar()->singleStep(), 8);
        QCOMPARE(box->verticalScrollBar()->singleStep(), 8);
        QVERIFY(box->horizontalScrollBar()->hasTracking());
        QVERIFY(!box->verticalScrollBar()->hasTracking());
        // Scrolled far enough, the farthest control comes into view.
        box->horizontalScrollBar()->setValue(box->horizontalScrollBar()->maximum());
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
        const QRect esci(Form1->Button2->mapTo(box->viewport(), QPoint(0, 0)),
                         Form1->Button2->size());
        QVERIFY(box->viewport()->rect().contains(esci));
        QCOMPARE(Form1->ClientSize(), box->viewport()->size());
    }

    void systemColoursFollowTheDesktop() {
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
        QCOMPARE(Form1->Label1->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        QCOMPARE(Form1->Label1->palette().color(QPalette::Window), QColor(0, 0, 128));
        QCOMPARE(Form1->Edit1->palette().color(QPalette::Text), QColor(255, 0, 0));
    }

    // Any change of either input hides both results, whatever way the text changed.
    void inputChangeHidesResults_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("how");
        QTest::newRow("typing into L") << "Edit1"
                                       << "type";
        QTest::newRow("typing into p") << "Edit2"
                                       << "type";
        QTest::newRow("deleting from L") << "Edit1"
                                         << "backspace";
        QTest::newRow("pasting into p") << "Edit2"
                                        << "paste";
        QTest::newRow("cutting from L") << "Edit1"
                                        << "cut";
        QTest::newRow("undoing in p") << "Edit2"
                                      << "undo";
    }
    void inputChangeHidesResults() {
        QFETCH(QString, box);
        QFETCH(QString, how);
        Inputs("1", "8");
        Disegna();
        QVERIFY(Form1->Edit3->isVisible());
        QVERIFY(Form1->Edit4->isVisible());
        auto* edit = qobject_cast<QLineEdit*>(Control(box));
        edit->setFocus();
        edit->end(false);
        if (how == "type") {
            QTest::keyClick(edit, Qt::Key_5);
        } else if (how == "backspace") {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else if (how == "paste") {
            QGuiApplication::clipboard()->setText("0");
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (how == "cut") {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        } else if (how == "undo") {
            QTest::keyClick(edit, Qt::Key_5);
            Disegna();
            QVERIFY(Form1->Edit3->isVisible());
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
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
        // At resonance no sample falls on a crest: the largest is about 9.99781.
        QTest::newRow("resonance") << '.' << "1"
                                   << "8"
                                   << "0"
                                   << "10.00";
        QTest::newRow("resonance at p=16") << '.' << "0.25"
                                           << "16"
                                           << "0"
                                           << "10.00";
        QTest::newRow("below resonance") << '.' << "0.5"
                                         << "2"
                                         << "-88.15"
                                         << "0.32";
        // The general format drops the trailing zero of -89.10; Vo/Z is about 0.15647.
        QTest::newRow("trailing zero dropped") << '.' << "0.1"
                                               << "1"
                                               << "-89.1"
                                               << "0.16";
        QTest::newRow("two periods for p below 1") << '.' << "10"
                                                   << "0.5"
                                                   << "-89.53"
                                                   << "0.08";
        // 301 samples over 100 periods alias: the largest is about 0.100634, not Vo/Z.
        QTest::newRow("aliased samples") << '.' << "1"
                                         << "100"
                                         << "89.42"
                                         << "0.10";
        QTest::newRow("amplitude below 0.01") << '.' << "1000"
                                              << "8"
                                              << "89.99"
                                              << "0.001";
        // About 0.00996: below 0.01, so three decimals, rounding up.
        QTest::newRow("just below 0.01") << '.' << "126.5"
                                         << "8"
                                         << "89.94"
                                         << "0.010";
        QTest::newRow("exponent and blanks") << '.' << " 1e0 "
                                             << "8E+0"
                                             << "0"
                                             << "10.00";
        QTest::newRow("negative p") << '.' << "1"
                                    << "-8"
                                    << "0"
                                    << "10.00";
        QTest::newRow("comma, below resonance") << ',' << "0,5"
                                                << "2"
                                                << "-88,15"
                                                << "0,32";
        QTest::newRow("comma, below 0.01") << ',' << "1000"
                                           << "8"
                                           << "89,99"
                                           << "0,001";
        QTest::newRow("comma, trailing zero dropped") << ',' << "0,1"
                                                      << "1"
                                                      << "-89,1"
                                                      << "0,16";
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

    // A failed Disegna shows the error box and leaves the results and the graph window as they
    // were; the inputs it had read before the failure stay read.
    void disegnaFailures_data() {
        QTest::addColumn<QString>("L");
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readL");
        QTest::addColumn<bool>("readP");
        QTest::newRow("L empty") << ""
                                 << "8"
                                 << "'' is not a valid floating point value." << false << false;
        QTest::newRow("L not a number")
            << "abc"
            << "8"
            << "'abc' is not a valid floating point value." << false << false;
        QTest::newRow("L with the other decimal mark")
            << "0,5"
            << "8"
            << "'0,5' is not a valid floating point value." << false << false;
        // Shown as typed, not as markup.
        QTest::newRow("L looking like markup")
            << "<b>1</b>"
            << "8"
            << "'<b>1</b>' is not a valid floating point value." << false << false;
        QTest::newRow("p not a number, L read")
            << "2"
            << " x y "
            << "' x y ' is not a valid floating point value." << true << false;
        // The message would exceed 4096 characters with the text in it.
        QTest::newRow("L too long for the message")
            << QString(4059, u'x') << "8"
            << "Format result longer than 4096 characters." << false << false;
        QTest::newRow("p zero") << "1"
                                << "0"
                                << "Floating point division by zero." << true << true;
        QTest::newRow("p negative zero") << "1"
                                         << "-0"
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
        // Disabled, both windows keep their colours: the graph window's background and Ritorna's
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
        std::pair<QImage, QImage> graphShown;
        QImage esciShown;
        const auto box =
            AnswerErrorBox([] { Guarded([] { throw EConvertError("Ends in a period."); }); },
                           [&](QMessageBox* shown) {
                               graphEnabled = Form2->isEnabled();
                               graphShown = graphLook();
                               esciShown = face(Form1->Button2);
                               QTest::keyClick(shown, Qt::Key_C, Qt::ControlModifier);
                               copied = QGuiApplication::clipboard()->text();
                           });
        QCOMPARE(graphShown, graphBefore);
        QCOMPARE(esciShown, esciBefore);
        // The palettes are the windows' own again afterwards.
        QVERIFY(!Form2->testAttribute(Qt::WA_SetPalette));
        QCOMPARE(Form1->palette(), mainPalette);
        QCOMPARE(Form1->palette().resolveMask(), mainPalette.resolveMask());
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
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("focus");
        QTest::newRow("Tab skips the hidden amplitude")
            << false << "Edit1" << QStringList{"Tab", "Tab", "Tab", "Tab", "Tab"}
            << QStringList{"Edit2", "Button1", "Button2", "Edit4", "Edit1"};
        QTest::newRow("Tab through both results")
            << true << "Button2" << QStringList{"Tab", "Tab", "Tab"}
            << QStringList{"Edit3", "Edit4", "Edit1"};
        QTest::newRow("Shift+Tab backwards")
            << false << "Edit1" << QStringList{"Backtab", "Backtab", "Backtab", "Backtab"}
            << QStringList{"Edit4", "Button2", "Button1", "Edit2"};
        QTest::newRow("right and down on buttons go forward")
            << false << "Button1" << QStringList{"Right", "Down"}
            << QStringList{"Button2", "Edit4"};
        QTest::newRow("left and up on buttons go back")
            << true << "Button2" << QStringList{"Left", "Up"} << QStringList{"Button1", "Edit2"};
    }
    void focusMoves() {
        QFETCH(bool, resultsShown);
        QFETCH(QString, start);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, focus);
        if (resultsShown) {
            Inputs("1", "8");
            Disegna();
            Form1->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(Form1));
        }
        Control(start)->setFocus();
        for (qsizetype i = 0; i < keys.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), KeyNamed(keys[i]));
            QCOMPARE(FocusName(), focus[i]);
        }
    }

    // Space or Enter presses the focused button; no button is the default, so Enter in a text
    // box presses nothing.
    void keysPress_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("ran");
        QTest::newRow("Space on Disegna") << "Button1"
                                          << "Space" << true;
        QTest::newRow("Return on Disegna") << "Button1"
                                           << "Return" << true;
        QTest::newRow("keypad Enter on Disegna") << "Button1"
                                                 << "Enter" << true;
        QTest::newRow("Return in L") << "Edit1"
                                     << "Return" << false;
        QTest::newRow("Return in p") << "Edit2"
                                     << "Return" << false;
        QTest::newRow("Return in phase box") << "Edit4"
                                             << "Return" << false;
    }
    void keysPress() {
        QFETCH(QString, control);
        QFETCH(QString, key);
        QFETCH(bool, ran);
        Inputs("1", "8");
        Control(control)->setFocus();
        QVERIFY(!AnswerErrorBox([&] { QTest::keyClick(Control(control), KeyNamed(key)); }));
        QCOMPARE(Form1->Edit3->isVisible(), ran);
        QCOMPARE(Form2->isVisible(), ran);
    }

    // A text box entered other than by a mouse click selects all its text.
    void enteringSelectsAll_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("selected");
        QTest::newRow("Tab into p") << "Edit1"
                                    << "Tab"
                                    << "12.5";
        QTest::newRow("Shift+Tab into L") << "Edit2"
                                          << "Backtab"
                                          << "0.5";
        QTest::newRow("left arrow from Disegna into p") << "Button1"
                                                        << "Left"
                                                        << "12.5";
        QTest::newRow("mouse click into p") << "Edit1"
                                            << "click"
                                            << "";
    }
    void enteringSelectsAll() {
        QFETCH(QString, start);
        QFETCH(QString, how);
        QFETCH(QString, selected);
        Inputs("0.5", "12.5");
        Control(start)->setFocus();
        if (how == "click")
            QTest::mouseClick(Form1->Edit2, Qt::LeftButton, {}, QPoint(5, 16));
        else
            QTest::keyClick(QApplication::focusWidget(), KeyNamed(how));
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
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("graphShown");
        QTest::newRow("Esci clicked") << "click" << false;
        QTest::newRow("Esci by Space") << "space" << false;
        QTest::newRow("Esci with the graph window shown") << "click" << true;
        QTest::newRow("main window closed") << "close" << false;
    }
    void quitting() {
        QFETCH(QString, how);
        QFETCH(bool, graphShown);
        if (graphShown) {
            Inputs("1", "8");
            Disegna();
        }
        const int code = RunLoop([&] {
            if (how == "click") {
                QTest::mouseClick(Form1->Button2, Qt::LeftButton);
            } else if (how == "space") {
                Form1->Button2->setFocus();
                QTest::keyClick(Form1->Button2, Qt::Key_Space);
            } else {
                Form1->close();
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
