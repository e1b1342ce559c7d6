// The one real type of the program: the x87 80-bit extended real.
#pragma once

#include <limits>

using Real = long double;

static_assert(std::numeric_limits<Real>::digits == 64 &&
                  std::numeric_limits<Real>::max_exponent == 16384,
              "Risonanza computes in the x87 80-bit extended real: long double must have a 64-bit "
              "significand and a 15-bit exponent (build with g++ or clang on x86_64)");
