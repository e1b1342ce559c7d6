// The calculation state of one Disegna command. The main window owns one; each Disegna
// overwrites it, field by field, in the order the solution computes them.
#pragma once

#include "base/Real.h"

inline constexpr int kSampleCount = 301; // indices 0 to 300 inclusive

struct CircuitState {
    Real t = 0;                // running time of the sampling loop
    Real dt = 0;               // time step between samples
    Real Tmin = 0;             // start of the time window; always 0
    Real Tmax = 0;             // end of the time window
    Real Ymin = 0;             // smallest sampled current
    Real Ymax = 0;             // largest sampled current
    Real Vo = 0;               // supply amplitude
    Real R = 0;                // resistance
    Real L = 0;                // inductance, read from the L box
    Real C = 0;                // capacitance
    Real Z = 0;                // impedance
    Real Phi = 0;              // phase of the current in radians
    Real PhiDeg = 0;           // phase in degrees, a multiple of 0.01
    Real p = 0;                // angular frequency, read from the p box
    Real T[kSampleCount] = {}; // sample times
    Real Y[kSampleCount] = {}; // sampled currents; Y[i] belongs to T[i]
};
