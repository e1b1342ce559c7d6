// A real's bits as text, sign and exponent then the 64-bit significand, so that tests compare
// reals bit for bit and a failure shows both sides in full.
#pragma once

#include "base/RealParts.h"

#include <QString>

inline QString RealBits(Real value) {
    const RealParts parts = SplitReal(value);
    return QString::asprintf("%04x:%016llx", unsigned(parts.signAndExponent),
                             static_cast<unsigned long long>(parts.significand));
}
