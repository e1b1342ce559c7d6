// ReadReal on any bytes, with either decimal mark. It either accepts the text, giving a finite
// value, or raises EConvertError with its conversion message. Nothing else escapes, the unit is
// left in the program's environment with no fault pending, and what the general writer makes of
// an accepted value reads back to nearly the same value. Read again under a caller's state with
// the traps unmasked, other precision and rounding and flags pending, the text gives the same
// outcome and leaves that state exactly as it was.
#include "base/FloatEnvironment.h"
#include "base/RealParts.h"
#include "numtext/NumText.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Invalid operation, division by zero and overflow: the faults of the program's environment.
constexpr unsigned kFaults = 0x01 | 0x04 | 0x08;

// Whether the unit is in the program's environment with none of its faults pending: reading
// masks them while it scans and must neither leave one raised nor change a mode.
bool InProgramEnvironment() {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=m"(status));
    std::uint32_t sse;
    asm volatile("stmxcsr %0" : "=m"(sse));
    return CurrentX87ControlWord() == kX87ControlWord && (status & (kFaults | 0x40)) == 0 &&
           (sse & ~0x3Fu) == (kSseControl & ~0x3Fu) && (sse & kFaults) == 0;
}

void Check(bool condition) {
    if (!condition)
        std::abort();
}

// The x87 control word and flags and MXCSR, all of them.
struct UnitState {
    std::uint16_t control, flags;
    std::uint32_t sse;
    bool operator==(const UnitState&) const = default;
};

UnitState CurrentState() {
    UnitState state;
    asm volatile("fnstcw %0" : "=m"(state.control));
    asm volatile("fnstsw %0" : "=m"(state.flags));
    state.flags &= 0xFF;
    asm volatile("stmxcsr %0" : "=m"(state.sse));
    return state;
}

// A caller's state unlike the program's: x87 traps on invalid, zero-divide and overflow,
// 53-bit precision rounding toward zero, inexact and underflow pending; SSE traps on the same,
// rounding up, flush to zero, inexact pending.
void EnterCallerState() {
    InitFloatingPointEnvironment();
    std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW); // raised while still masked
    const std::uint16_t control = (kX87ControlWord & ~kFaults & ~0x0F00u) | 0x0200u | 0x0C00u;
    const std::uint32_t sse = ((kSseControl & ~(kFaults << 7)) | 0x4000u | 0x8000u) | 0x20u;
    asm volatile("ldmxcsr %0" : : "m"(sse));
    asm volatile("fldcw %0" : : "m"(control));
}

// The outcome of one read: the value's bits, or the failure's message.
struct Outcome {
    bool accepted = false;
    Real value = 0;
    std::string message;

    bool SameAs(const Outcome& other) const {
        return accepted == other.accepted && message == other.message &&
               (!accepted || std::memcmp(&value, &other.value, 10) == 0);
    }
};

Outcome Read(const std::string& text) {
    Outcome outcome;
    try {
        outcome.value = ReadReal(text);
        outcome.accepted = true;
    } catch (const EConvertError& failure) {
        outcome.message = failure.Message();
    } catch (...) {
        Check(false); // only a conversion error may come out of reading
    }
    return outcome;
}

void ReadAndCheck(const std::string& text) {
    InitFloatingPointEnvironment();
    const Outcome outcome = Read(text);
    Check(InProgramEnvironment());
    if (!outcome.accepted)
        Check(outcome.message == "Format result longer than 4096 characters" ||
              (outcome.message.starts_with('\'') &&
               outcome.message.ends_with("' is not a valid floating point value")));

    EnterCallerState();
    const UnitState before = CurrentState();
    const Outcome underCaller = Read(text);
    const UnitState after = CurrentState();
    InitFloatingPointEnvironment();
    Check(after == before);
    Check(underCaller.SameAs(outcome));

    if (!outcome.accepted)
        return;
    const Real value = outcome.value;
    Check(IsFinite(value));
    if (value == 0 || SplitReal(value).BiasedExponent() == 0)
        return; // zero or subnormal

    // Eighteen digits read back within the reading's and the rounding's error; only the 18-digit
    // form of a value at the very top of the range may pass the largest real and be rejected.
    const Real magnitude = Abs(value);
    const Outcome again = Read(WriteRealGeneral(value, 18));
    Check(InProgramEnvironment());
    if (again.accepted)
        Check(Abs(again.value - value) <= magnitude * 1e-17L);
    else
        Check(magnitude > std::numeric_limits<Real>::max() * (1 - 1e-17L));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (char mark : {'.', ','}) {
        DecimalMark = mark;
        ReadAndCheck(text);
    }
    return 0;
}
