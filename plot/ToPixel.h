// The linear map from a real range to a pixel range.
#pragma once

#include "base/Real.h"

#include <cstdint>

// Sends min to a and max to b: a + round((d × (x − min)) / (max − min)) with d = b − a, all in
// 80-bit arithmetic, rounding halves to even. 0/0 and a quotient beyond the 32-bit range raise
// EInvalidOp; nothing checks max − min beforehand.
std::int32_t ToPixel(std::int32_t a, std::int32_t b, Real min, Real max, Real x);
