// The texts of the boxes that show a failure, and the description they are made from.
#include "program/FailureText.h"

#include "base/Failures.h"

#include <QTest>
#include <functional>
#include <stdexcept>

namespace {

// Runs the callable and, if it throws anything at all, builds the description inside the handler.
// That is the only place where the thrown value is still the current exception.
FailureDescription DescriptionOf(const std::function<void()>& failing) {
    try {
        failing();
    } catch (...) {
        return DescribeCurrentFailure();
    }
    // A callable that does not throw gives "none" for both fields, so its row fails on both
    // comparisons and names the mistake.
    return {"none", "none"};
}

} // namespace

class FailureTextTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a callable that throws with the class name and message the description must
    // give. The rows cover the program's own type, a type caught through its base, a standard
    // library exception and a value that is no exception class.
    void description_data() {
        QTest::addColumn<std::function<void()>>("failing");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("message");
        QTest::newRow("the program's own, named by its class")
            << std::function<void()>([] { throw EZeroDivide(); }) << QString("EZeroDivide")
            << QString("Floating point division by zero");
        // The expected name is the thrown type's own, EConvertError, not the base it is caught
        // through.
        QTest::newRow("caught through its base class")
            << std::function<void()>([] { throw EConvertError("'x' is wrong"); })
            << QString("EConvertError") << QString("'x' is wrong");
        // The standard exception's name is expected in readable, demangled form, and its message
        // is the text it was constructed with.
        QTest::newRow("a standard failure, demangled")
            << std::function<void()>([] { throw std::length_error("too long"); })
            << QString("std::length_error") << QString("too long");
        // An int carries neither a class name nor a message, so both fall back to fixed texts.
        QTest::newRow("anything else thrown") << std::function<void()>([] { throw 42; })
                                              << QString("Exception") << QString("Unknown failure");
    }
    void description() {
        QFETCH(std::function<void()>, failing);
        QFETCH(QString, className);
        QFETCH(QString, message);
        const FailureDescription failure = DescriptionOf(failing);
        // The std::string fields are turned into QString so that QCOMPARE can print both sides on
        // a mismatch.
        QCOMPARE(QString::fromStdString(failure.className), className);
        QCOMPARE(QString::fromStdString(failure.message), message);
    }

    void errorBoxText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("message") << QString("Floating point overflow")
                                 << QString("Floating point overflow.");
        // The period is added in every case.
        QTest::newRow("ends in a period")
            << QString("Ends in a period.") << QString("Ends in a period..");
        // A null QString turns into an empty std::string, which leaves only the added period.
        QTest::newRow("empty") << QString() << QString(".");
    }
    void errorBoxText() {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(ErrorBoxText(message.toStdString())), text);
    }

    // The copy text frames the caption, the message and an "OK   " button line between dashed
    // rules. Every line, the last included, ends with the line break that is passed in, here
    // "\r\n".
    void errorBoxCopyText() {
        QCOMPARE(QString::fromStdString(ErrorBoxCopyText("risonanza",
                                                         "'x' is not a valid floating "
                                                         "point value.",
                                                         "\r\n")),
                 QString("---------------------------\r\n"
                         "risonanza\r\n"
                         "---------------------------\r\n"
                         "'x' is not a valid floating point value.\r\n"
                         "---------------------------\r\n"
                         "OK   \r\n"
                         "---------------------------\r\n"));
    }

    // The startup text has the form "Exception <class> in module <module> at <where>." and then,
    // on a new line, the message with one period appended.
    void startupFailureText() {
        QCOMPARE(QString(kStartupFailureCaption), QString("Application Error"));
        QCOMPARE(QString::fromStdString(
                     StartupFailureText({"EZeroDivide", "Floating point division by zero"},
                                        "risonanza", "TForm1 creation")),
                 QString("Exception EZeroDivide in module risonanza at TForm1 creation.\n"
                         "Floating point division by zero."));
        // Nothing in the parts is taken for a placeholder.
        QCOMPARE(QString::fromStdString(StartupFailureText({"E%2", "%1 and %3."}, "a%4.exe", "%1")),
                 QString("Exception E%2 in module a%4.exe at %1.\n%1 and %3.."));
    }
};

// The tests need no widgets, so they run under the GUI-less test main.
QTEST_GUILESS_MAIN(FailureTextTest)
#include "FailureTextTest.moc"
