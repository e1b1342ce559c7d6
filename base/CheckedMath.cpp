#include "base/CheckedMath.h"

#include "base/Failures.h"
#include "base/FloatEnvironment.h"

namespace checked {

// Each fault puts the unit back into the start-up environment before it becomes a failure.
void RaiseZeroDivide() {
    InitFloatingPointEnvironment();
    throw EZeroDivide();
}

void RaiseOverflow() {
    InitFloatingPointEnvironment();
    throw EOverflow();
}

void RaiseInvalidOp() {
    InitFloatingPointEnvironment();
    throw EInvalidOp();
}

Real ClassifyNonFinite(Real result, Real a, Real b) {
    if (IsNaN(result) && !IsNaN(a) && !IsNaN(b))
        RaiseInvalidOp();
    if (IsInfinite(result) && IsFinite(a) && IsFinite(b))
        RaiseOverflow();
    return result;
}

} // namespace checked
