#include "base/CheckedMath.h"

#include "base/Failures.h"
#include "base/FloatEnvironment.h"

namespace checked {

void RaiseZeroDivide() {
    ResetFloatingPointUnit();
    throw EZeroDivide();
}

void RaiseOverflow() {
    ResetFloatingPointUnit();
    throw EOverflow();
}

void RaiseInvalidOp() {
    ResetFloatingPointUnit();
    throw EInvalidOp();
}

} // namespace checked
