// The calculation of one Disegna for given inputs, as the tests need it ready-made.
#pragma once

#include "program/Disegna.h"

inline CircuitState Solved(Real L, Real p) {
    CircuitState s;
    RunDisegna(s, L, p);
    return s;
}
