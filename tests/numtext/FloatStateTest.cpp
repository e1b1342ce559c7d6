// The conversions compute in the program's arithmetic whatever floating-point state the caller
// has set, raise no fault even with the traps unmasked, and hand that state back unchanged.
#include "numtext/NumText.h"

#include "RealBits.h"
#include "base/FloatEnvironment.h"

#include <QTest>
#include <cfenv>
#include <csignal>
#include <cstdint>
#include <functional>
#include <limits>

namespace {

struct FloatState {
    std::uint16_t control, flags;
    std::uint32_t sse;
    bool operator==(const FloatState&) const = default;
};

FloatState CurrentState() {
    FloatState state;
    asm volatile("fnstcw %0" : "=m"(state.control));
    asm volatile("fnstsw %0" : "=m"(state.flags));
    state.flags &= 0x00FF; // exception flags, stack fault, error summary
    asm volatile("stmxcsr %0" : "=m"(state.sse));
    return state;
}

char* toString(const FloatState& s) {
    return qstrdup(
        QString::asprintf("x87 control %04x flags %02x, MXCSR %08x", s.control, s.flags, s.sse)
            .toLatin1());
}

void SetX87Control(std::uint16_t control) {
    asm volatile("fldcw %0" : : "m"(control));
}
void SetSse(std::uint32_t sse) {
    asm volatile("ldmxcsr %0" : : "m"(sse));
}

// A caller's state: the x87 control word, pending x87 flags, and MXCSR.
struct CallerState {
    std::uint16_t control;
    int pendingFlags; // FE_* raised while masked, before the control word is loaded
    std::uint32_t sse;
};

void Enter(const CallerState& caller) {
    InitFloatingPointEnvironment();
    if (caller.pendingFlags != 0)
        std::feraiseexcept(caller.pendingFlags);
    SetSse(caller.sse);
    SetX87Control(caller.control);
}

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

Q_DECLARE_METATYPE(CallerState)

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
        QTest::addColumn<CallerState>("caller");
        const auto masked = kX87ControlWord;
        // Invalid, zero-divide and overflow unmasked: the system's own environment.
        const std::uint16_t traps = masked & ~(0x01 | 0x04 | 0x08);
        const std::uint32_t sseTraps = kSseControl & ~((0x01 | 0x04 | 0x08) << 7);
        QTest::newRow("program state") << CallerState{masked, 0, kSseControl};
        QTest::newRow("traps unmasked") << CallerState{traps, 0, sseTraps};
        // 53-bit precision and rounding toward zero: the work must not use either.
        QTest::newRow("double precision, chop") << CallerState{0x0E7F, 0, kSseControl};
        QTest::newRow("single precision, up") << CallerState{0x087F, 0, kSseControl};
        QTest::newRow("pending flags kept")
            << CallerState{masked, FE_INEXACT | FE_UNDERFLOW | FE_DIVBYZERO, kSseControl};
        // Pending flags the caller masked, plus its traps on the others.
        QTest::newRow("pending flags with traps")
            << CallerState{std::uint16_t(traps | 0x04), FE_DIVBYZERO | FE_INEXACT, kSseControl};
        // SSE rounding toward zero, flush to zero, and a pending SSE flag.
        QTest::newRow("SSE state") << CallerState{masked, 0, 0x7F80u | 0x8000u | 0x20u};
    }

    void stateKept() {
        QFETCH(CallerState, caller);
        // A fault would end the test here with SIGFPE.
        Enter(caller);
        const FloatState before = CurrentState();
        const QString read = ReadAll();
        const FloatState afterRead = CurrentState();
        const QString written = WriteAll();
        const FloatState afterWrite = CurrentState();
        InitFloatingPointEnvironment();
        QCOMPARE(afterRead, before);
        QCOMPARE(afterWrite, before);
        QCOMPARE(read, readInProgramState_);
        QCOMPARE(written, writtenInProgramState_);
    }

    // feenableexcept sets both units' traps, as a caller might.
    void trapsEnabledByTheLibrary() {
        feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
        const FloatState before = CurrentState();
        const QString read = ReadAll();
        const QString written = WriteAll();
        const FloatState after = CurrentState();
        InitFloatingPointEnvironment();
        QCOMPARE(after, before);
        QCOMPARE(read, readInProgramState_);
        QCOMPARE(written, writtenInProgramState_);
    }
};

QTEST_GUILESS_MAIN(FloatStateTest)
#include "FloatStateTest.moc"
