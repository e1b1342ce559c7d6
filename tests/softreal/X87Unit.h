// The x87 unit's own operations, one instruction each, run under a given control word with the
// flags cleared first and read right after: what the software real must reproduce bit for bit.
// Each is one asm block, so that the compiler can move nothing between the mode, the
// instruction and the flags.
#pragma once

#include <cstdint>

namespace x87 {

struct Result {
    long double value;
    std::uint16_t flags; // the six exception flags
};

inline constexpr std::uint16_t kExceptionFlags = 0x3F;

// The operands are loaded and the results stored inside each block, from and to memory, and each
// block leaves the register stack as deep as it found it: the compiler's own values on it stay
// where they are, and it needs to know of no register.
#define RISONANZA_X87_BINARY(name, instruction)                                                    \
    inline Result name(long double a, long double b, std::uint16_t control) {                      \
        Result r;                                                                                  \
        std::uint16_t saved, status;                                                               \
        asm volatile("fnstcw %[saved]\n\t"                                                         \
                     "fldcw %[control]\n\t"                                                        \
                     "fldt %[b]\n\t"                                                               \
                     "fldt %[a]\n\t"                                                               \
                     "fnclex\n\t" instruction "\n\t"                                               \
                     "fnstsw %[status]\n\t"                                                        \
                     "fstpt %[result]\n\t"                                                         \
                     "fnclex\n\t"                                                                  \
                     "fldcw %[saved]"                                                              \
                     : [result] "=m"(r.value), [saved] "=m"(saved), [status] "=m"(status)          \
                     : [a] "m"(a), [b] "m"(b), [control] "m"(control)                              \
                     : "memory");                                                                  \
        r.flags = status & kExceptionFlags;                                                        \
        return r;                                                                                  \
    }

// st(0) = a, st(1) = b; each leaves its result in st(0) after popping. (GNU as reads fsubp and
// fdivp as Intel's fsubrp and fdivrp: st(1) := st(0) - st(1), here a - b.)
RISONANZA_X87_BINARY(Add, "faddp")
RISONANZA_X87_BINARY(Subtract, "fsubp")
RISONANZA_X87_BINARY(Multiply, "fmulp")
RISONANZA_X87_BINARY(Divide, "fdivp")
#undef RISONANZA_X87_BINARY

#define RISONANZA_X87_UNARY(name, instruction)                                                     \
    inline Result name(long double a, std::uint16_t control) {                                     \
        Result r;                                                                                  \
        std::uint16_t saved, status;                                                               \
        asm volatile("fnstcw %[saved]\n\t"                                                         \
                     "fldcw %[control]\n\t"                                                        \
                     "fldt %[a]\n\t"                                                               \
                     "fnclex\n\t" instruction "\n\t"                                               \
                     "fnstsw %[status]\n\t"                                                        \
                     "fstpt %[result]\n\t"                                                         \
                     "fnclex\n\t"                                                                  \
                     "fldcw %[saved]"                                                              \
                     : [result] "=m"(r.value), [saved] "=m"(saved), [status] "=m"(status)          \
                     : [a] "m"(a), [control] "m"(control)                                          \
                     : "memory");                                                                  \
        r.flags = status & kExceptionFlags;                                                        \
        return r;                                                                                  \
    }

RISONANZA_X87_UNARY(SquareRoot, "fsqrt")
RISONANZA_X87_UNARY(RoundToIntegral, "frndint")
RISONANZA_X87_UNARY(Sine, "fsin")
// fpatan takes atan(st(1) / st(0)): the argument over 1.
RISONANZA_X87_UNARY(ArcTangent, "fld1\n\tfpatan")
#undef RISONANZA_X87_UNARY

// The integer store, in the control word's rounding.
inline std::int64_t StoreInt64(long double a, std::uint16_t control, std::uint16_t& flags) {
    std::int64_t result;
    std::uint16_t saved, status;
    asm volatile("fnstcw %[saved]\n\t"
                 "fldcw %[control]\n\t"
                 "fldt %[a]\n\t"
                 "fnclex\n\t"
                 "fistpll %[result]\n\t"
                 "fnstsw %[status]\n\t"
                 "fnclex\n\t"
                 "fldcw %[saved]"
                 : [result] "=m"(result), [saved] "=m"(saved), [status] "=m"(status)
                 : [a] "m"(a), [control] "m"(control)
                 : "memory");
    flags = status & kExceptionFlags;
    return result;
}

// The store as a double, rounded by the control word.
inline double StoreDouble(long double a, std::uint16_t control, std::uint16_t& flags) {
    double result;
    std::uint16_t saved, status;
    asm volatile("fnstcw %[saved]\n\t"
                 "fldcw %[control]\n\t"
                 "fldt %[a]\n\t"
                 "fnclex\n\t"
                 "fstpl %[result]\n\t"
                 "fnstsw %[status]\n\t"
                 "fnclex\n\t"
                 "fldcw %[saved]"
                 : [result] "=m"(result), [saved] "=m"(saved), [status] "=m"(status)
                 : [a] "m"(a), [control] "m"(control)
                 : "memory");
    flags = status & kExceptionFlags;
    return result;
}

// The ordered (fcomip) or the quiet (fucomip) comparison of a with b: -1, 0, 1 or 2 (unordered).
// The condition flags are read inside the block (clang 14 may test a flag output after an
// instruction of its own has changed it).
inline int Compare(long double a, long double b, bool ordered, std::uint16_t& flags) {
    std::uint8_t below, equal, unordered;
    std::uint16_t status;
#define RISONANZA_X87_COMPARE(instruction)                                                         \
    asm volatile("fldt %[b]\n\t"                                                                   \
                 "fldt %[a]\n\t"                                                                   \
                 "fnclex\n\t" instruction " %%st(1), %%st\n\t"                                     \
                 "setb %[below]\n\t"                                                               \
                 "sete %[equal]\n\t"                                                               \
                 "setp %[unordered]\n\t"                                                           \
                 "fnstsw %[status]\n\t"                                                            \
                 "fstp %%st(0)\n\t"                                                                \
                 "fnclex"                                                                          \
                 : [below] "=q"(below), [equal] "=q"(equal), [unordered] "=q"(unordered),          \
                   [status] "=m"(status)                                                           \
                 : [a] "m"(a), [b] "m"(b)                                                          \
                 : "cc", "memory")
    if (ordered)
        RISONANZA_X87_COMPARE("fcomip");
    else
        RISONANZA_X87_COMPARE("fucomip");
#undef RISONANZA_X87_COMPARE
    flags = status & kExceptionFlags;
    return unordered ? 2 : below ? -1 : equal ? 0 : 1;
}

} // namespace x87
