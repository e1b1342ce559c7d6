// Writing reals: the general and fixed forms, their rounding, and the decimal mark.
#include "numtext/NumText.h"

#include "base/RealParts.h"
#include "tests/support/RealBits.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <random>

namespace {

// The real n steps of one unit in the last place away from x (down for negative n). The tests
// run where long double is the x87 real, so the C library steps it.
Real Step(Real x, int n) {
    auto value = static_cast<long double>(x);
    for (; n < 0; ++n)
        value = std::nextafter(value, 0.0L);
    for (; n > 0; --n)
        value = std::nextafter(value, std::numeric_limits<long double>::infinity());
    return value;
}

enum class Form { General, Fixed };

} // namespace

Q_DECLARE_METATYPE(Real)
Q_DECLARE_METATYPE(Form)

class WriteRealTest : public QObject {
    Q_OBJECT

private slots:
    void init() { DecimalMark = '.'; }
    void cleanup() { DecimalMark = '.'; }

    void general_data() {
        QTest::addColumn<Real>("value");
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("text");
        auto row = [](const char* name, Real value, int precision, const char* text) {
            QTest::newRow(name) << value << precision << QString(text);
        };
        row("45.23", 45.23L, 15, "45.23");
        row("-0.5", -0.5L, 15, "-0.5");
        row("0", 0.0L, 15, "0");
        row("negative zero", -0.0L, 15, "0");
        row("89.99", 89.99L, 15, "89.99");
        row("12.3", 12.3L, 15, "12.3");
        row("90", 90.0L, 15, "90");
        row("-90", -90.0L, 15, "-90");
        row("0.01", 0.01L, 15, "0.01");
        row("-0.07", -0.07L, 15, "-0.07");
        row("1000", 1000.0L, 15, "1000");
        row("0.001234", 0.001234L, 15, "0.001234");
        row("0.0001 last plain", 0.0001L, 15, "0.0001");
        row("0.00001234 scientific", 0.00001234L, 15, "1.234E-5");
        row("-1.5e-5", -1.5e-5L, 15, "-1.5E-5");
        row("1.5e20", 1.5e20L, 15, "1.5E20");
        row("999999999999999 last plain", 999999999999999.0L, 15, "999999999999999");
        row("1e15", 1e15L, 15, "1E15");
        // Rounding carries out of the first digit and the exponent then passes P.
        row("9999999999999995", 9999999999999995.0L, 15, "1E16");
        row("pi", 3.14159265358979323846L, 15, "3.14159265358979");
        row("1.23456789012346E22", 12345678901234567890123.0L, 15, "1.23456789012346E22");
        // 9.995 is stored just below the half but its 18-digit form is 9.99500…: half up.
        row("9.995 at 3", 9.995L, 3, "10");
        row("-2.25 at 2 away from zero", -2.25L, 2, "-2.3");
        row("infinity", std::numeric_limits<Real>::infinity(), 15, "INF");
        row("negative infinity", -std::numeric_limits<Real>::infinity(), 15, "INF");
        row("NaN", std::numeric_limits<Real>::quiet_NaN(), 15, "NAN");
        row("subnormal is zero", std::numeric_limits<Real>::denorm_min() * 5, 15, "0");
        row("largest", std::numeric_limits<Real>::max(), 18, "1.18973149535723177E4932");
        row("smallest normal", std::numeric_limits<Real>::min(), 18, "3.36210314311209351E-4932");
        row("2^64", 18446744073709551616.0L, 18, "1.84467440737095516E19");
        row("one third", 1.0L / 3, 18, "0.333333333333333333");
        row("0.1 at 18", 0.1L, 18, "0.1");
        // The clamped precision decides the switch too: 1 counts as 2, so 12 stays plain.
        row("precision 1 is 2", 12.0L, 1, "12");
        row("precision -5 is 2", 123.0L, -5, "1.2E2");
        row("precision 40 is 18", 1.0L / 3, 40, "0.333333333333333333");
        // Next to a power of ten only an exact comparison gives the decimal exponent; the
        // 18-digit forms come from exact rational arithmetic.
        row("20 ulps below 1e100", Step(1e100L, -20), 18, "9.99999999999999998E99");
        row("40 ulps below 1e300", Step(1e300L, -40), 18, "9.99999999999999997E299");
        row("30 ulps below 1e-300", Step(1e-300L, -30), 18, "9.99999999999999998E-301");
        row("10 ulps below 1e-11", Step(1e-11L, -10), 18, "9.99999999999999999E-12");
        row("25 ulps below 1e4000", Step(1e4000L, -25), 18, "9.99999999999999998E3999");
        row("25 ulps below 1e-4000", Step(1e-4000L, -25), 18, "9.99999999999999998E-4001");
        row("3 ulps below 1e100", Step(1e100L, -3), 18, "1E100");
        row("1 ulp above 1e100", Step(1e100L, 1), 18, "1E100");
        row("1e-11", 1e-11L, 18, "1E-11");
        row("1e4932", 1e4932L, 18, "1E4932");
    }

    void general() {
        QFETCH(Real, value);
        QFETCH(int, precision);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(WriteRealGeneral(value, precision)), text);
    }

    void fixed_data() {
        QTest::addColumn<Real>("value");
        QTest::addColumn<int>("precision");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        auto row = [](const char* name, Real value, int precision, int decimals, const char* text) {
            QTest::newRow(name) << value << precision << decimals << QString(text);
        };
        row("9.98", 9.98L, 6, 2, "9.98");
        row("10", 10.0L, 6, 2, "10.00");
        row("9.99781", 9.99781L, 6, 2, "10.00");
        // Stored as 9.99499999999999999990, written from its 18-digit form 9.995…
        row("9.995", 9.995L, 6, 2, "10.00");
        row("9.9999", 9.9999L, 6, 2, "10.00");
        row("7.0710678", 7.0710678L, 6, 2, "7.07");
        row("1.005", 1.005L, 6, 2, "1.01");
        row("2.675", 2.675L, 6, 2, "2.68");
        row("0.322398", 0.322398L, 6, 2, "0.32");
        row("0.125", 0.125L, 6, 2, "0.13");
        row("0.100634", 0.100634L, 6, 2, "0.10");
        row("0.0812954", 0.0812954L, 6, 2, "0.08");
        row("0.0123", 0.0123L, 6, 2, "0.01");
        row("0.0095", 0.0095L, 6, 3, "0.010");
        row("0.005", 0.005L, 6, 3, "0.005");
        row("0.0015", 0.0015L, 6, 3, "0.002");
        // The first decimal kept is the rounding digit itself.
        row("0.0005", 0.0005L, 6, 3, "0.001");
        row("0.00049", 0.00049L, 6, 3, "0.000");
        row("0", 0.0L, 6, 3, "0.000");
        // Precision cuts before the decimals do.
        row("12345.678", 12345.678L, 6, 2, "12345.70");
        row("123456.7", 123456.7L, 6, 2, "123457.00");
        row("999999.995 scientific", 999999.995L, 6, 2, "1E6");
        row("1234567 scientific", 1234567.0L, 6, 2, "1.23457E6");
        row("-9.995", -9.995L, 6, 2, "-10.00");
        // A value that rounds to zero is zero, which is never negative.
        row("-0.004 rounds to zero", -0.004L, 6, 2, "0.00");
        row("far below the decimals", 1e-30L, 6, 2, "0.00");
        row("no decimals", 2.5L, 6, 0, "3");
        row("negative decimals round to tens", 1234.5L, 6, -2, "1200");
        // Nothing is kept, yet the integer part keeps its place: one "0" per cut digit.
        row("negative decimals to zero", 30.0L, 6, -2, "00");
        row("40.3 to -2 decimals", 40.3L, 6, -2, "00");
        row("-40.3 to -2 decimals", -40.3L, 6, -2, "00");
        row("1234.5 to -4 decimals", 1234.5L, 6, -4, "0000");
        row("5 to -1 decimals rounds up", 5.0L, 6, -1, "10");
        row("5 to -2 decimals", 5.0L, 6, -2, "0");
        row("decimals at most 18", 0.5L, 6, 25, "0.500000000000000000");
        row("digits at the 18th decimal", 1.5e-18L, 6, 30, "0.000000000000000002");
        row("precision 30 is 18", 0.5L, 30, 2, "0.50");
        row("infinity", -std::numeric_limits<Real>::infinity(), 6, 2, "INF");
        row("NaN", std::numeric_limits<Real>::quiet_NaN(), 6, 2, "NAN");
        row("subnormal", std::numeric_limits<Real>::denorm_min(), 6, 2, "0.00");
    }

    void fixed() {
        QFETCH(Real, value);
        QFETCH(int, precision);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(WriteRealFixed(value, precision, decimals)), text);
    }

    void decimalComma_data() {
        QTest::addColumn<Real>("value");
        QTest::addColumn<Form>("form");
        QTest::addColumn<int>("decimals"); // for the fixed form
        QTest::addColumn<QString>("text");
        auto row = [](const char* name, Real value, Form form, int decimals, const char* text) {
            QTest::newRow(name) << value << form << decimals << QString(text);
        };
        row("45,23", 45.23L, Form::General, 0, "45,23");
        row("-0,5", -0.5L, Form::General, 0, "-0,5");
        row("1,234E-5", 0.00001234L, Form::General, 0, "1,234E-5");
        row("0,0001", 0.0001L, Form::General, 0, "0,0001");
        row("whole 90", 90.0L, Form::General, 0, "90");
        row("1E15", 1e15L, Form::General, 0, "1E15");
        row("9,98", 9.98L, Form::Fixed, 2, "9,98");
        row("0,005", 0.005L, Form::Fixed, 3, "0,005");
        row("1,23457E6", 1234567.0L, Form::Fixed, 2, "1,23457E6");
    }

    // The general form at precision 15 and the fixed form at 6, as the results are written.
    void decimalComma() {
        QFETCH(Real, value);
        QFETCH(Form, form);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        DecimalMark = ',';
        const std::string written = form == Form::General ? WriteRealGeneral(value, 15)
                                                          : WriteRealFixed(value, 6, decimals);
        QCOMPARE(QString::fromStdString(written), text);
    }

    // Every phase the calculation shows, k × 0.01 for k in -9000..9000, is the decimal k/100.
    void phaseValues() {
        volatile Real hundredth = 0.01L;
        for (int k = -9000; k <= 9000; ++k) {
            const int whole = std::abs(k) / 100, cents = std::abs(k) % 100;
            QString expected = QString::number(whole);
            if (cents != 0)
                expected += "." + QString::number(cents).rightJustified(2, '0');
            if (cents % 10 == 0 && cents != 0)
                expected.chop(1);
            if (k < 0)
                expected.prepend('-');
            const QString written = QString::fromStdString(WriteRealGeneral(k * hundredth, 15));
            if (written != expected)
                QFAIL(qPrintable(QString("k = %1: %2, expected %3").arg(k).arg(written, expected)));
        }
    }

    // Eighteen digits give back any normal real within the reading's and the rounding's error;
    // above the 18-digit form of the largest real the text overflows when read.
    void roundTrip() {
        std::mt19937_64 random(20240501);
        const Real largest = std::numeric_limits<Real>::max();
        for (int i = 0; i < 20000; ++i) {
            const auto exponent = std::uint16_t(1 + random() % (kRealSpecialExponent - 1));
            const std::uint16_t sign = (random() & 1) ? kRealSignBit : 0;
            const Real value = JoinReal({random() | (1ULL << 63), std::uint16_t(sign | exponent)});
            const std::string text = WriteRealGeneral(value, 18);
            try {
                const Real back = ReadReal(text);
                if (Abs(back - value) > Abs(value) * 1e-17L)
                    QFAIL(qPrintable(
                        QString("%1 read back as %2 from %3")
                            .arg(RealBits(value), RealBits(back), QString::fromStdString(text))));
            } catch (const EConvertError&) {
                QVERIFY2(Abs(value) > largest * (1 - 1e-17L), text.c_str());
            }
        }
    }
};

QTEST_GUILESS_MAIN(WriteRealTest)
#include "WriteRealTest.moc"
