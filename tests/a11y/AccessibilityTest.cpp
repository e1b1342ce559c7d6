// What a screen reader announces for each text box and button: the caption of the label beside
// it, or the button's own caption; and the plot area, a picture told in words.
#include "app/Application.h"
#include "app/windows/Unit1.h"
#include "app/windows/Unit2.h"
#include "base/Failures.h"
#include "tests/support/SolvedCircuit.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        StartApplication(*qApp);
        Form1 = new TForm1(TheProgram());
        Form2 = new TForm2(TheProgram(), Form1);
    }

    void cleanupTestCase() { DestroyWindows(); }

    void names_data() {
        QTest::addColumn<QWidget*>("control");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("L") << static_cast<QWidget*>(Form1->Edit1) << QAccessible::EditableText
                           << "L=";
        QTest::newRow("p") << static_cast<QWidget*>(Form1->Edit2) << QAccessible::EditableText
                           << "p=";
        // The result boxes are named by the labels to their left, not by their contents.
        QTest::newRow("amplitude")
            << static_cast<QWidget*>(Form1->Edit3) << QAccessible::EditableText << "Ampiezza A=";
        QTest::newRow("phase delay") << static_cast<QWidget*>(Form1->Edit4)
                                     << QAccessible::EditableText << "Ritardo di fase Phi°=";
        QTest::newRow("Disegna") << static_cast<QWidget*>(Form1->Button1) << QAccessible::Button
                                 << "Disegna";
        QTest::newRow("Esci") << static_cast<QWidget*>(Form1->Button2) << QAccessible::Button
                              << "Esci";
        QTest::newRow("Ritorna") << static_cast<QWidget*>(Form2->Button1) << QAccessible::Button
                                 << "Ritorna";
    }
    void names() {
        QFETCH(QWidget*, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        QVERIFY(face);
        QCOMPARE(face->role(), role);
        QCOMPARE(face->text(QAccessible::Name), name);
    }

    // Every control a screen reader can reach has a name: none was forgotten.
    void everyControlNamed() {
        for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2)}) {
            for (QWidget* control : window->findChildren<QWidget*>()) {
                if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QPushButton*>(control))
                    continue;
                QVERIFY2(!QAccessible::queryAccessibleInterface(control)
                              ->text(QAccessible::Name)
                              .isEmpty(),
                         qPrintable(control->objectName()));
            }
        }
    }

    // The plot area is a named picture whose description follows the drawing: the plot drawn,
    // a drawing stopped by a failure, and nothing once the window is hidden.
    void plotDescribed() {
        QWidget* area = Form2->findChild<QScrollArea*>()->viewport();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(area);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Graphic);
        QCOMPARE(face->text(QAccessible::Name), "Grafico della corrente");
        QCOMPARE(face->text(QAccessible::Description), QString());

        Form2->BringToFront();
        TheProgram().DrawGraph(Solved(1, 8));
        QCOMPARE(face->text(QAccessible::Description),
                 "Corrente i(t) per t da 0 a 6.28: sinusoide centrata sull'asse dei tempi, "
                 "8 periodi, ampiezza 10.00, ritardo di fase 0 gradi.");

        // Every sample 0: the current axis maps 0/0 and the drawing fails part-way.
        CircuitState flat = Solved(1, 8);
        for (Real& y : flat.Y)
            y = 0;
        flat.Ymin = flat.Ymax = 0;
        QVERIFY_THROWS_EXCEPTION(EInvalidOp, TheProgram().DrawGraph(flat));
        QVERIFY(face->text(QAccessible::Description).startsWith("Grafico incompleto"));

        Form2->Button1Click(Form2->Button1); // Ritorna
        QCOMPARE(face->text(QAccessible::Description), QString());
        Form2->BringToFront();
        TheProgram().DrawGraph(Solved(0.5L, 2));
        QVERIFY(face->text(QAccessible::Description).contains("-88.15 gradi"));
        Form2->close(); // the close box
        QCOMPARE(face->text(QAccessible::Description), QString());
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
