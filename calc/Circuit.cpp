#include "calc/Circuit.h"

#include "base/CheckedMath.h"

using checked::Add;
using checked::Div;
using checked::Mul;
using checked::Sub;

namespace {

// Stored 80-bit constants, each the nearest 80-bit value of the number named.
constexpr Real kFourPi = 12.566370614359172953850573533118011536788677597500423L;
constexpr Real kTwoPi = 6.2831853071795864769252867665590057683943387987502116L;
constexpr Real kInvPi = 0.31830988618379067153776752674502872406891929148091290L;
constexpr Real kOneThreeHundredth = 1.0L / 300.0L;
constexpr Real kRoundingShift = 1e19L; // exact; puts |x| <= 9000 where the spacing is 1

// Single-precision constants, all exact.
constexpr float kOne = 1.0f;
constexpr float kFour = 4.0f;
constexpr float kDegreesPerHalfTurn = 180.0f;
constexpr float kHundred = 100.0f;

// X = p·L − 1/(p·C), evaluated in this order every time.
Real Reactance(const CircuitState& s) {
    const Real pL = Mul(s.p, s.L);
    const Real pC = Mul(s.p, s.C);
    const Real inverse = Div(kOne, pC);
    return Sub(pL, inverse);
}

} // namespace

void SetCircuitConstants(CircuitState& s) {
    s.Vo = 10;
    s.R = 1;
    s.C = 1.0L / 64.0L;
}

Real CurrentAt(Real Vo, Real Z, Real p, Real Phi, Real t) {
    const Real angle = Add(Mul(p, t), Phi);
    return Mul(checked::Sin(angle), Div(Vo, Z));
}

void SolveAndSample(CircuitState& s) {
    Real X = Reactance(s);
    s.Z = checked::Sqrt(Add(Mul(s.R, s.R), Mul(X, X)));
    X = Reactance(s);
    s.Phi = checked::ArcTan(Div(X, s.R));

    s.Ymin = 1e10L;
    s.Ymax = -1e10L;
    s.Tmin = 0;

    // Two periods of the current at low frequency, 2p periods up to 4, p periods from there.
    if (s.p < kOne)
        s.Tmax = Div(kFourPi, s.p);
    else if (s.p < kFour)
        s.Tmax = kFourPi;
    else
        s.Tmax = kTwoPi;

    s.dt = Mul(Sub(s.Tmax, s.Tmin), kOneThreeHundredth);
    s.t = Sub(s.Tmin, s.dt);
    // Time accumulates by repeated addition; later times carry the rounding of the sums.
    for (int i = 0; i < kSampleCount; ++i) {
        s.t = Add(s.t, s.dt);
        s.T[i] = s.t;
        s.Y[i] = CurrentAt(s.Vo, s.Z, s.p, s.Phi, s.t);
        if (s.Y[i] < s.Ymin)
            s.Ymin = s.Y[i];
        if (s.Y[i] > s.Ymax)
            s.Ymax = s.Y[i];
    }
}

void RoundPhaseDegrees(CircuitState& s) {
    Real x = Mul(Mul(Mul(s.Phi, kDegreesPerHalfTurn), kInvPi), kHundred);
    // Round to the nearest integer, halves to even, in 64-bit-significand arithmetic.
    x = Sub(Add(x, kRoundingShift), kRoundingShift);
    s.PhiDeg = Mul(x, kHundredth);
    if (std::fabs(s.PhiDeg) < kHundredth)
        s.PhiDeg = 0; // also turns a negative zero into zero
}
