// The series RLC circuit driven by Vo·sin(p·t): its steady-state solution and the sampling of
// the current over a time window chosen from p. Faults raise EZeroDivide, EOverflow or
// EInvalidOp; the fields written before a fault keep their new values, the rest their old ones.
#pragma once

#include "base/Real.h"
#include "calc/CircuitState.h"

// The stored 80-bit constant 0.01, shared by the phase rounding and the amplitude display.
inline constexpr Real kHundredth = RealFromBits(0x3FF8, 0xA3D70A3D70A3D70A);
// The stored 80-bit constant 2π, the time window from p = 4 up, shared with the plot's description.
inline constexpr Real kTwoPi = RealFromBits(0x4001, 0xC90FDAA22168C235);

// Vo := 10, R := 1, C := 1/64.
void SetCircuitConstants(CircuitState& s);

// Reads L, p, Vo, R, C; writes Z, Phi, Ymin, Ymax, Tmin, Tmax, dt, t, T and Y.
void SolveAndSample(CircuitState& s);

// Reads Phi; writes PhiDeg, Phi in degrees rounded to hundredths (ties to even).
void RoundPhaseDegrees(CircuitState& s);

// sin(p·t + Phi) × (Vo/Z), with the sine taken as 0 from an argument magnitude of 2^63.
Real CurrentAt(Real Vo, Real Z, Real p, Real Phi, Real t);
