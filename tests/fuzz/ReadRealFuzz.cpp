// ReadReal on any bytes, with either decimal mark. It either accepts the text, giving a finite
// value, or raises EConvertError with its conversion message. Nothing else escapes, the unit is
// left in the program's environment with no fault pending, and what the general writer makes of
// an accepted value reads back to nearly the same value.
#include "base/FloatEnvironment.h"
#include "numtext/NumText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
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

void ReadAndCheck(const std::string& text) {
    InitFloatingPointEnvironment();
    Real value = 0;
    bool accepted = false;
    try {
        value = ReadReal(text);
        accepted = true;
    } catch (const EConvertError& failure) {
        const std::string& message = failure.Message();
        Check(message == "Format result longer than 4096 characters" ||
              (message.starts_with('\'') &&
               message.ends_with("' is not a valid floating point value")));
    } catch (...) {
        Check(false); // only a conversion error may come out of reading
    }
    Check(InProgramEnvironment());
    if (!accepted)
        return;
    Check(std::isfinite(value));

    // Within the normal range, away from its top where 18 rounded digits may exceed it.
    const Real magnitude = std::fabs(value);
    if (magnitude < 1e-4900L || magnitude > 1e4930L)
        return;
    const std::string written = WriteRealGeneral(value, 18);
    Real again = 0;
    try {
        again = ReadReal(written);
    } catch (...) {
        Check(false); // the writer wrote something the reader rejects
    }
    Check(std::fabs(again - value) <= magnitude * 1e-16L);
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
