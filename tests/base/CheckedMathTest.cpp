// The checked arithmetic raises the failure the unit's fault would, and leaves no flag behind.
#include "base/CheckedMath.h"
#include "base/Failures.h"
#include "base/FloatEnvironment.h"

#include <QTest>
#include <cfenv>
#include <functional>
#include <limits>

// Lets a data row carry the operation itself, so faults can fetch it with QFETCH and run it inside
// its own try block.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// Values the compiler cannot fold, so each operation really runs.
volatile Real gZero = 0, gOne = 1, gHuge = 1e4900L, gNeg = -2, gTiny = 1e-4940L,
              gMax = std::numeric_limits<Real>::max();

// The failure class an operation raised, or None when nothing was thrown; faults turns each caught
// exception type into one of these so that rows compare with QCOMPARE.
enum class Outcome { None, ZeroDivide, Overflow, InvalidOp };

} // namespace

// Registered at global scope, as Q_DECLARE_METATYPE requires, so that a QTest column can hold an
// Outcome.
Q_DECLARE_METATYPE(Outcome)

class CheckedMathTest : public QObject {
    Q_OBJECT

private slots:
    // QTest calls init before each row, so no row inherits flags or control settings from the one
    // before.
    void init() { InitFloatingPointEnvironment(); }

    void faults_data() {
        QTest::addColumn<std::function<void()>>("operation");
        QTest::addColumn<Outcome>("outcome");
        auto row = [](const char* name, Outcome o, std::function<void()> op) {
            QTest::newRow(name) << op << o;
        };
        row("1/0", Outcome::ZeroDivide, [] { checked::Div(gOne, gZero); });
        // Dividing by a negative zero still counts as division by zero, whatever the signs.
        row("-1/-0", Outcome::ZeroDivide, [] { checked::Div(-gOne, -gZero); });
        // Zero over zero is an invalid operation, not a zero divide.
        row("0/0", Outcome::InvalidOp, [] { checked::Div(gZero, gZero); });
        row("huge*huge", Outcome::Overflow, [] { checked::Mul(gHuge, gHuge); });
        row("huge+huge", Outcome::Overflow, [] { checked::Add(gMax, gMax); });
        row("-huge-huge", Outcome::Overflow, [] { checked::Sub(-gMax, gMax); });
        // The reciprocal of the tiny value lies past the largest real, so dividing by a tiny
        // non-zero number overflows instead of dividing by zero.
        row("1/tiny", Outcome::Overflow, [] { checked::Div(gOne, gTiny); });
        row("sqrt(-2)", Outcome::InvalidOp, [] { checked::Sqrt(gNeg); });
        // Multiplying by gOne keeps the argument from being folded; 2^31 is one past the int32
        // maximum.
        row("int32(2^31)", Outcome::InvalidOp, [] { checked::RoundToInt32(2147483648.0L * gOne); });
        row("int32(-2^31-1)", Outcome::InvalidOp,
            [] { checked::RoundToInt32(-2147483649.0L * gOne); });
        row("int32(3e9)", Outcome::InvalidOp, [] { checked::RoundToInt32(3e9L * gOne); });
        // A NaN argument makes the conversion invalid.
        row("int32(nan)", Outcome::InvalidOp, [] { checked::RoundToInt32(gZero / gZero); });
        // Underflow, denormals and inexact results never fault.
        row("tiny*tiny", Outcome::None, [] { checked::Mul(gTiny, gTiny); });
        row("tiny/huge", Outcome::None, [] { checked::Div(gTiny, gHuge); });
        row("sqrt(-0)", Outcome::None, [] { checked::Sqrt(-gZero); });
        row("sin(2^63)", Outcome::None, [] { checked::Sin(9223372036854775808.0L * gOne); });
        // 2147483647.4 rounds down to 2147483647, which is still in range, so the conversion does
        // not fault.
        row("int32(2^31-0.5)", Outcome::None, [] { checked::RoundToInt32(2147483647.4L * gOne); });
    }

    void faults() {
        QFETCH(std::function<void()>, operation);
        QFETCH(Outcome, outcome);
        // Starting at None means a row whose operation throws nothing compares as None.
        Outcome seen = Outcome::None;
        QString message;
        try {
            operation();
        } catch (const EZeroDivide& e) {
            seen = Outcome::ZeroDivide;
            message = e.what();
        } catch (const EOverflow& e) {
            seen = Outcome::Overflow;
            message = e.what();
        } catch (const EInvalidOp& e) {
            seen = Outcome::InvalidOp;
            message = e.what();
        }
        QCOMPARE(seen, outcome);
        // Each failure class must also carry its fixed message text.
        switch (outcome) {
        case Outcome::ZeroDivide:
            QCOMPARE(message, QString("Floating point division by zero"));
            break;
        case Outcome::Overflow:
            QCOMPARE(message, QString("Floating point overflow"));
            break;
        case Outcome::InvalidOp:
            QCOMPARE(message, QString("Invalid floating point operation"));
            break;
        case Outcome::None:
            // When nothing was raised there is no message to check and no fault to recover from.
            return;
        }
        // A fault leaves the start-up environment and no pending flag.
        QCOMPARE(std::fetestexcept(FE_ALL_EXCEPT), 0);
        // The x87 control word must be back at its start-up value after the fault.
        QCOMPARE(CurrentX87ControlWord(), kX87ControlWord);
        QCOMPARE(CurrentSseControl() & ~std::uint32_t{fpu::kAllExceptions},
                 kSseControl); // flags aside
    }

    // Ties go to the even integer: 2.5 gives 2 and 3.5 gives 4, and -0.5 gives 0.
    void roundsHalvesToEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("-0.5") << -0.5 << 0;
        // Both int32 bounds convert exactly and without a fault.
        QTest::newRow("int32 max") << 2147483647.0 << 2147483647;
        QTest::newRow("int32 min") << -2147483648.0 << int(-2147483648LL);
    }

    void roundsHalvesToEven() {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(checked::RoundToInt32(Real(value)), expected);
    }

    // An EZeroDivide seen through EMathError and Exception references still reports its own
    // ClassName, and an EConvertError's what() returns the text it was built with.
    void failureClasses() {
        const EZeroDivide zeroDivide;
        const EMathError& asMath = zeroDivide;
        const Exception& asException = asMath;
        QCOMPARE(QString(asException.ClassName()), QString("EZeroDivide"));
        QCOMPARE(QString(EConvertError("x").what()), QString("x"));
        QCOMPARE(QString(EInvalidOp().ClassName()), QString("EInvalidOp"));
        QCOMPARE(QString(EOverflow().ClassName()), QString("EOverflow"));
    }
};

QTEST_GUILESS_MAIN(CheckedMathTest)
#include "CheckedMathTest.moc"
