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

Real ClassifyNonFinite(Real result, Real a, Real b) {
    if (std::isnan(result) && !std::isnan(a) && !std::isnan(b))
        RaiseInvalidOp();
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b))
        RaiseOverflow();
    return result;
}

} // namespace checked
