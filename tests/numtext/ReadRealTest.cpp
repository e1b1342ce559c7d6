// Reading reals: the accepted syntax, the value bit for bit, and the failure messages.
#include "numtext/NumText.h"

#include "tests/support/RealBits.h"

#include <QTest>
#include <string>

namespace {

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Builds the expected failure message, which quotes the text exactly as given.
QString InvalidMessage(const std::string& text) {
    return QString::fromStdString("'" + text + "' is not a valid floating point value");
}

// The message of the failure ReadReal raises, or an empty string when it accepts the text.
QString Failure(const std::string& text) {
    try {
        ReadReal(text);
    } catch (const EConvertError& e) {
        return QString::fromStdString(e.Message());
    }
    // An accepted text yields a null QString, which the valid rows in nulEndsText expect.
    return {};
}

} // namespace

class ReadRealTest : public QObject {
    Q_OBJECT

private slots:
    // The mark is reset both before and after each test because decimalComma changes it, and a
    // failed row still runs cleanup.
    void init() { DecimalMark = '.'; }
    void cleanup() { DecimalMark = '.'; }

    void values_data() {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<QString>("expected");
        // Values are compared as bit patterns, so -0 and 0, or two nearby roundings, count as
        // different.
        auto row = [](const char* name, std::string text, Real value) {
            QTest::newRow(name) << text << RealBits(value);
        };
        row("5", "5", 5);
        row("5.", "5.", 5);
        row(".5", ".5", 0.5);
        // A lone mark reads as zero: no digit is required on either side of it.
        row("lone mark", ".", 0);
        row("-. is negative zero", "-.", -0.0L);
        row("-0 is negative zero", "-0", -0.0L);
        row("-.e5 is negative zero", "-.e5", -0.0L);
        row("+2.5e+2", "+2.5e+2", 250);
        // An exponent marker with no digits, even after a sign, leaves the value unscaled.
        row("empty exponent 1e", "1e", 1);
        row("empty exponent 1E-", "1E-", 1);
        row(".e5", ".e5", 0);
        row("leading zeros", "00012", 12);
        row("exponent leading zeros", "1e0000000005", 100000);
        row("blanks around", "  1.5   ", 1.5);
        row("0.1 nearest", "0.1", 0.1L);
        // Nineteen digits fit in a 64-bit integer and in the 64-bit significand, so no rounding
        // occurs.
        row("19 digits exact", "9999999999999999999", 9999999999999999999.0L);
        row("19 digits scaled once", "0.1234567890123456789", 0.1234567890123456789L);
        // Past 19 digits each step rounds: M×10 rounded, then +5 rounded. The correctly
        // rounded value is 738121593715607420928.
        row("21 digits round per step", "738121593715607420925", 738121593715607420864.0L);
        row("1e500 nearest", "1e500", 1e500L);
        // The leading zero is skipped, and the exponent reaches exactly 500 and is still accepted.
        row("exponent 500 stops exactly", "1e0500", 1e500L);
        row("1.1e4932 largest accepted", "1.1e4932", 1.1e4932L);
        row("1e-4940 subnormal", "1e-4940", 1e-4940L);
        // Underflow gives zero, not a failure; the next row shows the sign is kept.
        row("1e-4999 underflows to zero", "1e-4999", 0);
        row("-1e-4999 negative zero", "-1e-4999", -0.0L);
        // A zero mantissa stays zero however large the exponent.
        row("zero with exponent 4999", "0e4999", 0);
        // Every digit after the mark counts against the exponent, zeros included.
        row("many fraction digits", "0." + Repeat("0", 4000) + "1e4000", 0.1L);
    }

    void values() {
        QFETCH(std::string, text);
        QFETCH(QString, expected);
        QCOMPARE(RealBits(ReadReal(text)), expected);
    }

    void invalid_data() {
        QTest::addColumn<std::string>("text");
        auto row = [](const char* name, std::string text) { QTest::newRow(name) << text; };
        // Both fail because there is no mantissa.
        row("empty", "");
        row("blanks only", "   ");
        row("one blank", " ");
        row("+ alone", "+");
        row("- alone", "-");
        row("e5 has no mantissa", "e5");
        row("blank after sign", "- 5");
        // Only the space character counts as a blank; tabs are rejected on either side.
        row("trailing tab", "1.5\t");
        row("leading tab", "\t1.5");
        row("comma", "1,5");
        row("second mark", "1.2.3");
        row("hex", "0x10");
        row("INF", "INF");
        row("NAN", "NAN");
        row("blank inside", "5 5");
        row("blank before exponent", "1 e5");
        row("fraction exponent", "1e5.5");
        // Just above the largest long double (about 1.19e4932), while the value 1.1e4932 above is
        // accepted.
        row("overflow 1.2e4932", "1.2e4932");
        row("overflow 1e4999", "1e4999");
        // Reading stops at 500, and the digit left over is not a blank.
        row("exponent 5000", "1e5000");
        // Leading zeros do not bring the exponent back under the stop.
        row("exponent 5000 leading zeros", "1e00005000");
        // Only ASCII digits are accepted.
        row("non-ASCII digit", "\xEF\xBC\x91");                // fullwidth 1
        row("non-ASCII mark", std::string("1\xD9\xAB") + "5"); // Arabic decimal separator
        row("non-breaking blank", std::string("\xC2\xA0") + "1");
    }

    void invalid() {
        QFETCH(std::string, text);
        QCOMPARE(Failure(text), InvalidMessage(text));
    }

    // The quoted text keeps its exact UTF-8 bytes, including the non-ASCII é.
    void invalidMessageRepeatsTextExactly() {
        QCOMPARE(Failure(""), QString("'' is not a valid floating point value"));
        QCOMPARE(Failure(" "), QString("' ' is not a valid floating point value"));
        QCOMPARE(Failure("Perché 1,5?"),
                 QString::fromUtf8("'Perch\xC3\xA9 1,5?' is not a valid floating point value"));
    }

    void longTexts_data() {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<bool>("quoted");
        // 4058 characters make a message of exactly 4096.
        QTest::newRow("4058 ASCII") << Repeat("x", 4058) << true;
        QTest::newRow("4059 ASCII") << Repeat("x", 4059) << false;
        // Characters, not bytes: 4058 two-byte characters are still quoted.
        QTest::newRow("4058 two-byte") << Repeat("\xC3\xA9", 4058) << true;
        QTest::newRow("4059 two-byte") << Repeat("\xC3\xA9", 4059) << false;
        // Each four-byte sequence counts as one character, so 4057 + 1 = 4058 and the text is
        // still quoted.
        QTest::newRow("4057 four-byte + x") << Repeat("\xF0\x9F\x98\x80", 4057) + "x" << true;
        // M itself passes the largest real, though the scaled value would not; too long to quote.
        // Appended, not "1" + string: g++ 12 at -O3 warns of an overlap that cannot happen.
        std::string mantissaOverflow = "1";
        // A 1 followed by 4935 zeros, which is 10^4935, exceeds the largest real before the
        // exponent is applied. The 4942-character text then exceeds the quoting limit.
        mantissaOverflow.append(Repeat("0", 4935)).append("e-4999");
        QTest::newRow("mantissa overflow") << mantissaOverflow << false;
    }

    void longTexts() {
        QFETCH(std::string, text);
        QFETCH(bool, quoted);
        // A message that would pass 4096 characters is replaced by this fixed one.
        QCOMPARE(Failure(text), quoted ? InvalidMessage(text)
                                       : QString("Format result longer than 4096 characters"));
    }

    void nulEndsText_data() {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<QString>("failure");
        // The explicit length keeps the NUL inside the string, but reading ends at it, so "1.5" is
        // accepted.
        QTest::newRow("valid before NUL") << std::string("1.5\0xyz", 7) << QString();
        QTest::newRow("message stops at NUL")
            << std::string("1.5x\0yz", 7) << InvalidMessage("1.5x");
        // A leading NUL leaves an empty text, which is quoted as ''.
        QTest::newRow("NUL first") << std::string{'\0', '5'} << InvalidMessage("");
    }

    void nulEndsText() {
        QFETCH(std::string, text);
        QFETCH(QString, failure);
        QCOMPARE(Failure(text), failure);
    }

    void decimalComma_data() {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<QString>("expected"); // empty: invalid
        QTest::newRow("1,5") << std::string("1,5") << RealBits(1.5);
        QTest::newRow("1.5 invalid") << std::string("1.5") << QString();
        // With ',' as the mark, "-," is negative zero, just as "-." is with '.'.
        QTest::newRow("-, negative zero") << std::string("-,") << RealBits(-0.0L);
        QTest::newRow(",25e1") << std::string(",25e1") << RealBits(2.5);
        QTest::newRow("0,1 nearest") << std::string("0,1") << RealBits(0.1L);
        QTest::newRow("1,2,3 invalid") << std::string("1,2,3") << QString();
    }

    void decimalComma() {
        QFETCH(std::string, text);
        QFETCH(QString, expected);
        // The comma is set for each row; cleanup puts '.' back afterwards.
        DecimalMark = ',';
        if (expected.isEmpty())
            QCOMPARE(Failure(text), InvalidMessage(text));
        else
            QCOMPARE(RealBits(ReadReal(text)), expected);
    }
};

QTEST_GUILESS_MAIN(ReadRealTest)
#include "ReadRealTest.moc"
