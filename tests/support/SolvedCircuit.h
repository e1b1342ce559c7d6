// The calculation of one Disegna for given inputs, as the tests need it ready-made.
#pragma once

#include "calc/Circuit.h"

inline CircuitState Solved(Real L, Real p) {
    CircuitState s;
    SetCircuitConstants(s);
    s.L = L;
    s.p = p;
    SolveAndSample(s);
    RoundPhaseDegrees(s);
    return s;
}
