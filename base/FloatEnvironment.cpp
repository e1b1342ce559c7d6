#include "base/FloatEnvironment.h"

void InitFloatingPointEnvironment() {
    const std::uint16_t control = kX87ControlWord;
    std::uint32_t sse = kSseControl;
    // fnclex, not fninit: the compiler owns the register stack, only flags and modes are ours.
    asm volatile("fnclex\n\tfldcw %0" : : "m"(control));
    asm volatile("ldmxcsr %0" : : "m"(sse));
}

void ResetFloatingPointUnit() {
    InitFloatingPointEnvironment();
}

std::uint16_t CurrentX87ControlWord() {
    std::uint16_t control;
    asm volatile("fnstcw %0" : "=m"(control));
    return control;
}

std::uint32_t CurrentSseControl() {
    std::uint32_t sse;
    asm volatile("stmxcsr %0" : "=m"(sse));
    return sse;
}
