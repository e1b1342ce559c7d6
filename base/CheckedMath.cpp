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
    if (std::isnan(result) && !std::isnan(a) && !std::isnan(b))
        RaiseInvalidOp();
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b))
        RaiseOverflow();
    return result;
}

} // namespace checked
