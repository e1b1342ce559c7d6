// Runs the conversions in the program's arithmetic, whatever the caller has set, and hands the
// caller's floating-point state back untouched.
//
// The conversions compute in the x87 real only, so the SSE state is merely checked. Saving
// and loading the whole x87 environment is slow, so the common case reads the control and status
// words, loads the working control word only when it differs, and clears the flags the work
// raised; the full environment is rewritten only when the caller had flags pending.
#pragma once

#include "base/FloatEnvironment.h"

#include <cstdint>

class FloatGuard {
public:
    FloatGuard() noexcept : control_(CurrentX87ControlWord()), status_(CurrentX87StatusWord()) {
        // Pending flags are put back on exit; the work itself starts from clear flags, so that
        // no flag the caller left unmasked can fire in here.
        if (status_ & fpu::kStatusFlags)
            ClearX87Flags();
        if (control_ != kX87ControlWord)
            LoadX87ControlWord(kX87ControlWord);
    }

    ~FloatGuard() {
        // Clear the work's flags before the caller's control word may unmask them again.
        if (status_ & fpu::kStatusFlags)
            RestoreFlags();
        else
            ClearX87Flags();
        if (control_ != kX87ControlWord)
            LoadX87ControlWord(control_);
#ifdef RISONANZA_HAS_SSE
        if (CurrentSseControl() != sse_)
            LoadSseControl(sse_);
#endif
    }

    FloatGuard(const FloatGuard&) = delete;
    FloatGuard& operator=(const FloatGuard&) = delete;

private:
    void RestoreFlags() noexcept {
        X87Environment env = StoreX87Environment();
        env.status = static_cast<std::uint16_t>((env.status & ~fpu::kStatusFlags) |
                                                (status_ & fpu::kStatusFlags));
        env.control = control_;
        LoadX87Environment(env);
    }

    std::uint16_t control_;
    std::uint16_t status_;
#ifdef RISONANZA_HAS_SSE
    std::uint32_t sse_ = CurrentSseControl();
#endif
};
