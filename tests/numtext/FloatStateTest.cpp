// The conversions compute in the program's arithmetic whatever floating-point state the caller
// has set, raise no fault even with the traps unmasked, and hand that state back unchanged.
#include "numtext/NumText.h"

#include "base/FloatEnvironment.h"
#include "tests/support/FloatUnitState.h"
#include "tests/support/RealBits.h"

#include <QTest>
#include <cfenv>
#include <cstdint>
#include <limits>

// Found by QCOMPARE beside the type it prints.
char* toString(const FloatUnitState& s) {
    return qstrdup(
        QString::asprintf("x87 control %04x flags %02x, MXCSR %08x", s.control, s.flags, s.sse)
            .toLatin1());
}

namespace {

// Texts that overflow, underflow, lose precision or fail to scan.
const char* const kTexts[] = {"1e5000", "1.2e4932", "1e4999", "1e-4999",  "1e-4940",
                              "5",      "0.1",      "-.",     "1.1e4932", "x"};

// Values that scale to the edges of the range, and the special ones.
const Real kValues[] = {std::numeric_limits<Real>::max(),
                        std::numeric_limits<Real>::min(),
                        std::numeric_limits<Real>::denorm_min(),
                        std::numeric_limits<Real>::infinity(),
                        std::numeric_limits<Real>::quiet_NaN(),
                        -0.0L,
                        1e-11L,
                        9.995L,
                        3.14159265358979323846L};

QString ReadAll() {
    QString results;
    for (const char* text : kTexts) {
        try {
            results += RealBits(ReadReal(text)) + ' ';
        } catch (const EConvertError& e) {
            results += QString::fromStdString(e.Message()) + ' ';
        }
    }
    return results;
}

QString WriteAll() {
    QString results;
    for (const Real value : kValues)
        results += QString::fromStdString(WriteRealGeneral(value, 18) + ' ' +
                                          WriteRealFixed(value, 6, 2) + ' ');
    return results;
}

} // namespace

Q_DECLARE_METATYPE(CallerFloatState)

class FloatStateTest : public QObject {
    Q_OBJECT

    QString readInProgramState_, writtenInProgramState_;

private slots:
    void initTestCase() {
        InitFloatingPointEnvironment();
        readInProgramState_ = ReadAll();
        writtenInProgramState_ = WriteAll();
    }

    void cleanup() { InitFloatingPointEnvironment(); }

    void stateKept_data() {
        using namespace fpu;
        QTest::addColumn<CallerFloatState>("caller");
        auto row = [](const char* name, std::uint16_t control, int pendingFlags,
                      std::uint32_t sse) {
            QTest::newRow(name) << CallerFloatState{control, pendingFlags, sse};
        };
        const std::uint16_t masked = kX87ControlWord;
        // Invalid, zero-divide and overflow unmasked: the system's own environment.
        const auto traps = std::uint16_t(masked & ~kFaults);
        const auto sseTraps = kSseControl & ~(std::uint32_t{kFaults} << kSseMaskShift);
        const auto withPrecisionAndRounding = [masked](std::uint16_t precision,
                                                       std::uint16_t rounding) {
            return std::uint16_t((masked & ~(kPrecisionField | kRoundingField)) | precision |
                                 rounding);
        };
        row("program state", masked, 0, kSseControl);
        row("traps unmasked", traps, 0, sseTraps);
        // 53-bit precision and rounding toward zero: the work must not use either.
        row("double precision, chop", withPrecisionAndRounding(kPrecision53, kRoundTowardZero), 0,
            kSseControl);
        row("single precision, up", withPrecisionAndRounding(kPrecision24, kRoundUp), 0,
            kSseControl);
        row("pending flags kept", masked, FE_INEXACT | FE_UNDERFLOW | FE_DIVBYZERO, kSseControl);
        // Pending flags the caller masked, plus its traps on the others.
        row("pending flags with traps", std::uint16_t(traps | kZeroDivide),
            FE_DIVBYZERO | FE_INEXACT, kSseControl);
        // SSE rounding toward zero, flush to zero, and a pending SSE flag.
        row("SSE state", masked, 0, kSseControl | kSseRoundTowardZero | kSseFlushToZero | kInexact);
    }

    void stateKept() {
        QFETCH(CallerFloatState, caller);
        // A fault would end the test here with SIGFPE.
        EnterCallerFloatState(caller);
        const FloatUnitState before = CurrentFloatUnitState();
        const QString read = ReadAll();
        const FloatUnitState afterRead = CurrentFloatUnitState();
        const QString written = WriteAll();
        const FloatUnitState afterWrite = CurrentFloatUnitState();
        InitFloatingPointEnvironment();
        QCOMPARE(afterRead, before);
        QCOMPARE(afterWrite, before);
        QCOMPARE(read, readInProgramState_);
        QCOMPARE(written, writtenInProgramState_);
    }

    // feenableexcept sets both units' traps, as a caller might.
    void trapsEnabledByTheLibrary() {
        feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
        const FloatUnitState before = CurrentFloatUnitState();
        const QString read = ReadAll();
        const QString written = WriteAll();
        const FloatUnitState after = CurrentFloatUnitState();
        InitFloatingPointEnvironment();
        QCOMPARE(after, before);
        QCOMPARE(read, readInProgramState_);
        QCOMPARE(written, writtenInProgramState_);
    }
};

QTEST_GUILESS_MAIN(FloatStateTest)
#include "FloatStateTest.moc"
