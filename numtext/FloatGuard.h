// Runs the conversions in the program's arithmetic, whatever the caller has set, and hands the
// caller's floating-point state back untouched.
//
// The conversions compute in x87 long double only, so the SSE state is merely checked. Saving
// and loading the whole x87 environment is slow, so the common case reads the control and status
// words, loads the working control word only when it differs, and clears the flags the work
// raised; the full environment is rewritten only when the caller had flags pending.
#pragma once

#include "base/FloatEnvironment.h"

#include <cstdint>

namespace numtext {

class FloatGuard {
public:
    FloatGuard() noexcept {
        asm volatile("fnstcw %0" : "=m"(control_));
        asm volatile("fnstsw %0" : "=m"(status_));
        asm volatile("stmxcsr %0" : "=m"(sse_));
        // Pending flags are put back on exit; the work itself starts from clear flags, so that
        // no flag the caller left unmasked can fire in here.
        if (status_ & kFlagBits)
            asm volatile("fnclex" ::: "memory");
        if (control_ != kWorkingControl)
            asm volatile("fldcw %0" : : "m"(kWorkingControl) : "memory");
    }

    ~FloatGuard() {
        // Clear the work's flags before the caller's control word may unmask them again.
        if (status_ & kFlagBits)
            RestoreFlags();
        else
            asm volatile("fnclex" ::: "memory");
        if (control_ != kWorkingControl)
            asm volatile("fldcw %0" : : "m"(control_) : "memory");
        std::uint32_t sse;
        asm volatile("stmxcsr %0" : "=m"(sse));
        if (sse != sse_)
            asm volatile("ldmxcsr %0" : : "m"(sse_) : "memory");
    }

    FloatGuard(const FloatGuard&) = delete;
    FloatGuard& operator=(const FloatGuard&) = delete;

private:
    // Exception flags, stack fault and error summary.
    static constexpr std::uint16_t kFlagBits = 0x00FF;
    static constexpr std::uint16_t kWorkingControl = kX87ControlWord;

    // The x87 environment as fnstenv stores it in 64-bit mode.
    struct Environment {
        std::uint16_t control, reserved1;
        std::uint16_t status, reserved2;
        std::uint16_t tag, reserved3;
        std::uint32_t instruction;
        std::uint16_t codeSelector, opcode;
        std::uint32_t operand;
        std::uint16_t dataSelector, reserved4;
    };
    static_assert(sizeof(Environment) == 28);

    void RestoreFlags() noexcept {
        Environment env;
        asm volatile("fnstenv %0" : "=m"(env) : : "memory");
        env.status = static_cast<std::uint16_t>((env.status & ~kFlagBits) | (status_ & kFlagBits));
        env.control = control_;
        asm volatile("fldenv %0" : : "m"(env) : "memory");
    }

    std::uint16_t control_;
    std::uint16_t status_;
    std::uint32_t sse_;
};

} // namespace numtext
