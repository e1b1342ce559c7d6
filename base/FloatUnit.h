// The floating-point unit's state registers: the x87 control and status words and the SSE
// control/status register (MXCSR), and what reads and loads them. Everything that looks at or sets
// the unit's state goes through here.
//
// With the real computed in software (RISONANZA_SOFT_REAL) the x87's two words are that
// arithmetic's own, kept in software (SoftFloatUnit.h), and read and loaded the same way. MXCSR is
// there only where there is an SSE unit (x86-64); the program's doubles use it.
#pragma once

#include "base/FloatUnitWords.h"

#include <cstdint>

#ifdef RISONANZA_SOFT_REAL
#include "base/SoftFloatUnit.h"
#endif

// The x87 environment as fnstenv stores it in 64-bit mode.
struct X87Environment {
    std::uint16_t control, reserved1;
    std::uint16_t status, reserved2;
    std::uint16_t tag, reserved3;
    std::uint32_t instruction;
    std::uint16_t codeSelector, opcode;
    std::uint32_t operand;
    std::uint16_t dataSelector, reserved4;
};
static_assert(sizeof(X87Environment) == 28);

#ifdef RISONANZA_SOFT_REAL

inline std::uint16_t CurrentX87ControlWord() {
    return softfpu::gState.control;
}

inline std::uint16_t CurrentX87StatusWord() {
    return softfpu::gState.status;
}

inline void LoadX87ControlWord(std::uint16_t control) {
    softfpu::gState.control = control;
}

// As fnstenv: the words, an empty register stack, and every exception masked afterwards.
inline X87Environment StoreX87Environment() {
    X87Environment env{};
    env.control = softfpu::gState.control;
    env.status = softfpu::gState.status;
    env.tag = 0xFFFF;
    softfpu::gState.control |= fpu::kAllExceptions;
    return env;
}

inline void LoadX87Environment(const X87Environment& env) {
    softfpu::gState.control = env.control;
    softfpu::gState.status = env.status;
}

inline void ClearX87Flags() {
    softfpu::gState.status &= std::uint16_t(~fpu::kStatusFlags);
}

#else

inline std::uint16_t CurrentX87ControlWord() {
    std::uint16_t control;
    asm volatile("fnstcw %0" : "=m"(control));
    return control;
}

inline std::uint16_t CurrentX87StatusWord() {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=m"(status));
    return status;
}

inline void LoadX87ControlWord(std::uint16_t control) {
    asm volatile("fldcw %0" : : "m"(control) : "memory");
}

// fnstenv also masks every exception until an environment is loaded again.
inline X87Environment StoreX87Environment() {
    X87Environment env;
    asm volatile("fnstenv %0" : "=m"(env) : : "memory");
    return env;
}

inline void LoadX87Environment(const X87Environment& env) {
    asm volatile("fldenv %0" : : "m"(env) : "memory");
}

// fnclex, not fninit: the compiler owns the register stack, only flags and modes are ours.
inline void ClearX87Flags() {
    asm volatile("fnclex" ::: "memory");
}

#endif

#if defined(__x86_64__)
#define RISONANZA_HAS_SSE 1

// MXCSR holds the SSE unit's controls and its flags both.
inline std::uint32_t CurrentSseControl() {
    std::uint32_t sse;
    asm volatile("stmxcsr %0" : "=m"(sse));
    return sse;
}

inline void LoadSseControl(std::uint32_t sse) {
    asm volatile("ldmxcsr %0" : : "m"(sse) : "memory");
}
#endif
