// The references against the worked examples of number text and of the circuit: before they
// judge the program, they must give every result the examples give.
#include "CircuitReference.h"
#include "NumTextReference.h"

#include <QTest>
#include <cmath>
#include <string>

using reference::Bits80;
using reference::BitsOf;

namespace {

// Four and sixteen hex digits, for example 3fff:8000000000000000 for 1.0, so rows compare every
// bit, including the sign of a zero, and a failure prints both encodings.
QString Hex(const Bits80& bits) {
    return QString::asprintf("%04x:%016llx", unsigned(bits.signAndExponent),
                             static_cast<unsigned long long>(bits.significand));
}

// An accepted reading becomes its hex form and a rejection becomes its message, so one QString
// column holds both kinds of expected result.
QString Read(const std::string& text, char mark = '.') {
    const reference::ReadOutcome outcome = reference::ReadReal(text, mark);
    return outcome.accepted ? Hex(outcome.bits) : QString::fromStdString(outcome.message);
}

// value to as many significant digits as the example gives.
QString AsGiven(long double value, const QString& example) {
    // Counts the example's significant digits. "0.0812954" loses "." to become "00812954", then
    // its leading zeros to become "812954", six digits, so the value is written with 'g' and
    // precision 6.
    QString digits = example;
    digits.remove('-').remove('.');
    while (digits.startsWith('0'))
        digits.remove(0, 1);
    return QString::number(double(value), 'g', int(digits.size()));
}

// The rejection message the reference must give for a text that is not a number, quotes included.
QString Invalid(const std::string& text) {
    return QString::fromStdString("'" + text + "' is not a valid floating point value");
}

} // namespace

// Checks the references themselves: each row pins one worked example to the exact bits or text a
// reference must produce.
class ReferenceExamplesTest : public QObject {
    Q_OBJECT

private slots:
    void reading_data() {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<char>("mark");
        QTest::addColumn<QString>("expected");
        // Expected bits come from the compiler's own reading of the literal, so the reference must
        // round each text exactly as the long double literal is rounded.
        auto value = [](const char* name, std::string text, long double v, char mark = '.') {
            QTest::newRow(name) << text << mark << Hex(BitsOf(v));
        };
        auto invalid = [](const char* name, std::string text, char mark = '.') {
            QTest::newRow(name) << text << mark << Invalid(text);
        };
        value("5", "5", 5);
        value("5.", "5.", 5);
        value(".5", ".5", 0.5);
        value("lone mark", ".", 0);
        // -0.0L differs from 0 only in the sign bit, so these rows check that a leading "-" keeps
        // a negative zero even with no digits.
        value("-. negative zero", "-.", -0.0L);
        value("-0 negative zero", "-0", -0.0L);
        value("-.e5 negative zero", "-.e5", -0.0L);
        value("+2.5e+2", "+2.5e+2", 250);
        // An exponent letter, or letter and sign, with no digits after it is accepted and leaves
        // the value unscaled.
        value("1e", "1e", 1);
        value("1E-", "1E-", 1);
        value("1e+", "1e+", 1);
        value(".e5", ".e5", 0);
        value("00012", "00012", 12);
        value("1e0000000005", "1e0000000005", 100000);
        value("blanks around 1.5", "  1.5  ", 1.5);
        value("0.1 nearest", "0.1", 0.1L);
        value("1e500 nearest", "1e500", 1e500L);
        value("1.1e4932 accepted", "1.1e4932", 1.1e4932L);
        value("1e-4999 zero", "1e-4999", 0);
        value("19 digits, scale -19, correctly rounded", "0.1234567890123456789",
              0.1234567890123456789L);
        value("1e27 exact in one step", "1e27", 1e27L);
        value("1,5 with comma", "1,5", 1.5, ',');
        invalid("empty", "");
        invalid("blanks only", "   ");
        invalid("+ alone", "+");
        invalid("- alone", "-");
        invalid("e5", "e5");
        invalid("blank after sign", "- 5");
        invalid("trailing tab", "1.5\t");
        invalid("1,5 with point", "1,5");
        invalid("1.5 with comma", "1.5", ',');
        invalid("1.2.3", "1.2.3");
        invalid("0x10", "0x10");
        invalid("INF", "INF");
        invalid("NAN", "NAN");
        invalid("1.2e4932 overflow", "1.2e4932");
        invalid("1e4999 overflow", "1e4999");
        invalid("1e5000 digit left over", "1e5000");
        invalid("one blank quoted", " ");
        // The rejection message for 4058 characters is 4058 + 38 = 4096 characters long. One more
        // character passes the limit, and the length message is given instead.
        QTest::newRow("4059 characters") << std::string(4059, 'x') << '.'
                                         << QString("Format result longer than 4096 characters");
        QTest::newRow("4058 characters")
            << std::string(4058, 'x') << '.' << Invalid(std::string(4058, 'x'));
    }

    void reading() {
        QFETCH(std::string, text);
        QFETCH(char, mark);
        QFETCH(QString, expected);
        QCOMPARE(Read(text, mark), expected);
    }

    // Past 19 digits the mantissa rounds at each multiplication and each addition.
    void readingRoundsEachStep() {
        QCOMPARE(Read("738121593715607420925"), Hex(BitsOf(738121593715607420864.0L)));
    }

    void general_data() {
        QTest::addColumn<long double>("value");
        QTest::addColumn<char>("mark");
        QTest::addColumn<QString>("expected");
        auto row = [](const char* name, long double v, const char* text, char mark = '.') {
            QTest::newRow(name) << v << mark << QString(text);
        };
        row("45.23", 45.23L, "45.23");
        row("-0.5", -0.5L, "-0.5");
        row("0", 0.0L, "0");
        // A negative zero is written without its sign.
        row("negative zero", -0.0L, "0");
        row("89.99", 89.99L, "89.99");
        row("12.3", 12.3L, "12.3");
        row("90", 90.0L, "90");
        row("-90", -90.0L, "-90");
        row("0.01", 0.01L, "0.01");
        row("-0.07", -0.07L, "-0.07");
        row("1000", 1000.0L, "1000");
        row("0.001234", 0.001234L, "0.001234");
        row("0.0001", 0.0001L, "0.0001");
        // 0.0001 is still written plainly while 0.00001234 already takes the exponent form, so the
        // switch lies between those two scales.
        row("0.00001234", 0.00001234L, "1.234E-5");
        row("-1.5e-5", -1.5e-5L, "-1.5E-5");
        row("1.5e20", 1.5e20L, "1.5E20");
        // At precision 15, fifteen nines fit and are written out. 1e15 would need a sixteenth
        // digit and takes the exponent form, and so does 9999999999999995, which rounds to 10^16.
        row("999999999999999", 999999999999999.0L, "999999999999999");
        row("1e15", 1e15L, "1E15");
        row("9999999999999995", 9999999999999995.0L, "1E16");
        row("pi", 3.14159265358979323846264338327950288L, "3.14159265358979");
        row("12345678901234567890123", 12345678901234567890123.0L, "1.23456789012346E22");
        row("45,23", 45.23L, "45,23", ',');
        row("-0,5", -0.5L, "-0,5", ',');
        // The given mark replaces the point in the exponent form too, and a whole number shows no
        // mark at all.
        row("1,234E-5", 0.00001234L, "1,234E-5", ',');
        row("whole number without comma", 90.0L, "90", ',');
    }

    void general() {
        QFETCH(long double, value);
        QFETCH(char, mark);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(reference::WriteRealGeneral(BitsOf(value), 15, mark)),
                 expected);
    }

    void phaseValues() {
        // Every hundredth from -90 to 90, each computed in binary and so inexact, must come back
        // as its short decimal. For example, k = -8915 builds "89", then ".15", then "-89.15", and
        // k = 150 builds "1.50", which is trimmed to "1.5".
        for (int k = -9000; k <= 9000; ++k) {
            const long double value = k * 0.01L;
            // For -99 <= k <= -1 the integer part is 0, which gives texts such as "-0.07".
            QString expected = QString::number(std::abs(k) / 100);
            if (std::abs(k) % 100 != 0)
                expected += QString::asprintf(".%02d", std::abs(k) % 100);
            while (expected.contains('.') && expected.endsWith('0'))
                expected.chop(1);
            if (k < 0)
                expected.prepend('-');
            QCOMPARE(QString::fromStdString(reference::WriteRealGeneral(BitsOf(value), 15, '.')),
                     expected);
        }
    }

    void fixed_data() {
        QTest::addColumn<long double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<char>("mark");
        QTest::addColumn<QString>("expected");
        auto row = [](const char* name, long double v, int d, const char* text, char mark = '.') {
            QTest::newRow(name) << v << d << mark << QString(text);
        };
        row("9.98", 9.98L, 2, "9.98");
        row("10", 10.0L, 2, "10.00");
        row("9.99781", 9.99781L, 2, "10.00");
        row("9.995", 9.995L, 2, "10.00");
        row("9.9999", 9.9999L, 2, "10.00");
        row("7.0710678", 7.0710678L, 2, "7.07");
        row("1.005", 1.005L, 2, "1.01");
        row("2.675", 2.675L, 2, "2.68");
        row("0.322398", 0.322398L, 2, "0.32");
        // 0.125 is exact in binary and still rounds to 0.13, so a true half rounds away from zero
        // rather than to even.
        row("0.125", 0.125L, 2, "0.13");
        row("0.100634", 0.100634L, 2, "0.10");
        row("0.0812954", 0.0812954L, 2, "0.08");
        row("0.0123", 0.0123L, 2, "0.01");
        row("0.0095", 0.0095L, 3, "0.010");
        row("0.005", 0.005L, 3, "0.005");
        row("0.0015", 0.0015L, 3, "0.002");
        row("0.0005", 0.0005L, 3, "0.001");
        row("0.00049", 0.00049L, 3, "0.000");
        row("0", 0.0L, 3, "0.000");
        // Precision 6 first rounds 12345.678 to 12345.7, and the second decimal is then filled
        // with a zero. Likewise 123456.7 becomes 123457 with two zeros added.
        row("12345.678", 12345.678L, 2, "12345.70");
        row("123456.7", 123456.7L, 2, "123457.00");
        // 999999.995 rounds to 1000000, seven integer digits against a precision of six, so the
        // exponent form takes over, as it does for 1234567.
        row("999999.995", 999999.995L, 2, "1E6");
        row("1234567", 1234567.0L, 2, "1.23457E6");
        // Nothing kept, the exponent kept: one "0" for each integer digit.
        row("40.3 to -2 decimals", 40.3L, -2, "00");
        row("9,98", 9.98L, 2, "9,98", ',');
        row("0,005", 0.005L, 3, "0,005", ',');
    }

    void fixed() {
        QFETCH(long double, value);
        QFETCH(int, decimals);
        QFETCH(char, mark);
        QFETCH(QString, expected);
        // Every fixed row writes with precision 6.
        QCOMPARE(
            QString::fromStdString(reference::WriteRealFixed(BitsOf(value), 6, decimals, mark)),
            expected);
    }

    // 9.995 is stored just below the half, yet its 18-digit form ends in 5 and rounds up.
    void decimalFormOf9995() {
        // Digits "1" with exponent 2 stand for 10, so a form reads as 0.d1…dn × 10^exponent. The
        // 18-digit rounding happens first, and the rounding to 2 decimals acts on its result.
        const reference::DecimalForm form = reference::MakeDecimalForm(BitsOf(9.995L), 18, 2);
        QCOMPARE(QString::fromStdString(form.digits), QString("1"));
        QCOMPARE(form.exponent, 2L);
        // With no limit on decimals, the same 18-digit rounding leaves only the digits 9995.
        const reference::DecimalForm raw =
            reference::MakeDecimalForm(BitsOf(9.995L), 18, reference::kNoLimit);
        QCOMPARE(QString::fromStdString(raw.digits), QString("9995"));
    }

    void circuit_data() {
        QTest::addColumn<double>("L");
        QTest::addColumn<double>("p");
        QTest::addColumn<double>("Z");
        QTest::addColumn<double>("PhiDeg");
        QTest::addColumn<double>("Tmax");
        // The extremes as the examples give them; empty: not given.
        QTest::addColumn<QString>("Ymax");
        QTest::addColumn<QString>("Ymin");
        const double pi = 3.14159265358979323846;
        QTest::newRow("1, 8") << 1.0 << 8.0 << 1.0 << 0.0 << 2 * pi << "9.99781"
                              << "-9.99781";
        QTest::newRow("0.25, 16") << 0.25 << 16.0 << 1.0 << 0.0 << 2 * pi << "9.99781"
                                  << "-9.99781";
        QTest::newRow("0.5, 2") << 0.5 << 2.0 << 31.01612 << -88.15 << 4 * pi << "0.322398"
                                << QString();
        QTest::newRow("10, 0.5") << 10.0 << 0.5 << 123.00407 << -89.53 << 8 * pi << "0.0812954"
                                 << QString();
        QTest::newRow("1, 100") << 1.0 << 100.0 << 99.36503 << 89.42 << 2 * pi << "0.100634"
                                << "-0.051194";
        QTest::newRow("p = 1") << 1.0 << 1.0 << 63.0079 << -89.09 << 4 * pi << QString()
                               << QString();
        QTest::newRow("p = 4") << 1.0 << 4.0 << 12.0416 << -85.24 << 2 * pi << QString()
                               << QString();
    }

    void circuit() {
        QFETCH(double, L);
        QFETCH(double, p);
        QFETCH(double, Z);
        QFETCH(double, PhiDeg);
        QFETCH(double, Tmax);
        QFETCH(QString, Ymax);
        QFETCH(QString, Ymin);
        reference::Circuit c;
        reference::SetCircuitConstants(c);
        c.L = L;
        c.p = p;
        // Both steps return an empty string on success and the fault's message otherwise, so a
        // message here fails the row and shows what went wrong.
        QCOMPARE(QString::fromStdString(reference::SolveAndSample(c)), QString());
        QCOMPARE(QString::fromStdString(reference::RoundPhaseDegrees(c)), QString());
        // Z is given to about six figures, so it is checked to a relative 1e-4, while PhiDeg must
        // equal the given degrees exactly.
        QVERIFY(std::abs(double(c.Z) - Z) < 1e-4 * Z);
        QCOMPARE(double(c.PhiDeg), PhiDeg);
        QVERIFY(std::abs(double(c.Tmax) - Tmax) < 1e-15);
        QCOMPARE(double(c.T[0]), 0.0);
        // The extremes are compared at the example's own number of digits, so only what the
        // example shows is checked, and an empty column skips the check.
        if (!Ymax.isEmpty())
            QCOMPARE(AsGiven(c.Ymax, Ymax), Ymax);
        if (!Ymin.isEmpty())
            QCOMPARE(AsGiven(c.Ymin, Ymin), Ymin);
    }

    // What the two result boxes show, from both references together.
    void resultTexts_data() {
        QTest::addColumn<double>("L");
        QTest::addColumn<double>("p");
        QTest::addColumn<QString>("amplitude");
        QTest::addColumn<QString>("phase");
        QTest::newRow("1, 8") << 1.0 << 8.0 << "10.00"
                              << "0";
        QTest::newRow("0.5, 2") << 0.5 << 2.0 << "0.32"
                                << "-88.15";
        QTest::newRow("0.1, 1") << 0.1 << 1.0 << QString() << "-89.1";
        QTest::newRow("1000, 8") << 1000.0 << 8.0 << "0.001"
                                 << "89.99";
        QTest::newRow("126.5, 8") << 126.5 << 8.0 << "0.010" << QString();
    }

    void resultTexts() {
        QFETCH(double, L);
        QFETCH(double, p);
        QFETCH(QString, amplitude);
        QFETCH(QString, phase);
        reference::Circuit c;
        reference::SetCircuitConstants(c);
        c.L = L;
        c.p = p;
        QCOMPARE(QString::fromStdString(reference::SolveAndSample(c)), QString());
        QCOMPARE(QString::fromStdString(reference::RoundPhaseDegrees(c)), QString());
        const long double a = std::fabs(c.Ymax);
        // Amplitudes below 0.01 get three decimals, as in 0.010 for L = 126.5 and p = 8. All
        // others get two, as in 10.00.
        const int decimals = a < 0.01L ? 3 : 2;
        if (!amplitude.isEmpty())
            QCOMPARE(QString::fromStdString(reference::WriteRealFixed(BitsOf(a), 6, decimals, '.')),
                     amplitude);
        // The phase is written in the general form at precision 15, the same as in the general
        // rows.
        if (!phase.isEmpty())
            QCOMPARE(QString::fromStdString(reference::WriteRealGeneral(BitsOf(c.PhiDeg), 15, '.')),
                     phase);
    }

    void circuitZeroFrequencyDividesByZero() {
        reference::Circuit c;
        reference::SetCircuitConstants(c);
        c.L = 1;
        c.p = 0;
        // Z is preset to 77 and must still be 77 after the division fault, so a failed solve
        // leaves Z as it was.
        c.Z = 77;
        QCOMPARE(QString::fromStdString(reference::SolveAndSample(c)),
                 QString("Floating point division by zero"));
        QCOMPARE(double(c.Z), 77.0);
    }
};

// A QCoreApplication is enough, since neither reference needs a window.
QTEST_GUILESS_MAIN(ReferenceExamplesTest)
#include "ReferenceExamplesTest.moc"
