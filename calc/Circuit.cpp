#include "calc/Circuit.h"

#include "base/CheckedMath.h"

using checked::Add;
using checked::Div;
using checked::Mul;
using checked::Sub;

namespace {

// Stored 80-bit constants, each the nearest 80-bit value of the number named, given by its fields
// (Real.h says why).
constexpr Real kFourPi = RealFromBits(0x4002, 0xC90FDAA22168C235); // 4π
constexpr Real kInvPi = RealFromBits(0x3FFD, 0xA2F9836E4E44152A);  // 1/π
// 1/(samples − 1): the share of the window between two samples. The step is the window times
// this stored constant, not the window divided by 300.
constexpr Real kSampleStepShare = RealFromBits(0x3FF6, 0xDA740DA740DA740E); // 1/300
static_assert(kSampleCount - 1 == 300);
constexpr Real kRoundingShift = Real(1e19); // exact; puts |x| <= 9000 where the spacing is 1

// Single-precision constants, all exact.
constexpr float kReciprocalNumerator = 1.0f; // the 1 of 1/(p·C)
// The time window's bounds on p, both strict: p = 1 is not low, p = 4 is high.
constexpr float kLowFrequencyLimit = 1.0f;
constexpr float kHighFrequencyLimit = 4.0f;
constexpr float kDegreesPerHalfTurn = 180.0f;
constexpr float kHundredthsPerDegree = 100.0f;

// X = p·L − 1/(p·C), evaluated in this order every time.
Real Reactance(const CircuitState& s) {
    const Real pL = Mul(s.p, s.L);
    const Real pC = Mul(s.p, s.C);
    const Real inverse = Div(kReciprocalNumerator, pC);
    return Sub(pL, inverse);
}

// The sampling loop's running values, kept in registers and written back to the state when the
// loop ends, normally or by a fault: the state then holds what the loop had reached.
struct SamplingProgress {
    explicit SamplingProgress(CircuitState& state)
        : s(state), t(state.t), Ymin(state.Ymin), Ymax(state.Ymax) {}
    ~SamplingProgress() {
        s.t = t;
        s.Ymin = Ymin;
        s.Ymax = Ymax;
    }
    SamplingProgress(const SamplingProgress&) = delete;
    SamplingProgress& operator=(const SamplingProgress&) = delete;

    CircuitState& s;
    Real t, Ymin, Ymax;
};

} // namespace

void SetCircuitConstants(CircuitState& s) {
    s.Vo = 10;
    s.R = 1;
    s.C = Real(1) / 64;
}

namespace {

// sin(p·t + Phi) × amplitude, where amplitude is the quotient Vo/Z.
inline Real CurrentWithAmplitude(Real p, Real Phi, Real t, Real amplitude) {
    // Common case first: an angle within the sine's range means neither step before it faulted,
    // and a sine times a finite amplitude cannot fault either.
    const Real angle = p * t + Phi;
    if (Abs(angle) < checked::kSineLimit) [[likely]]
        return checked::Sin(angle) * amplitude;
    // Otherwise the same steps again, each checked, so a fault is reported where it happened.
    return Mul(checked::Sin(Add(Mul(p, t), Phi)), amplitude);
}

} // namespace

Real CurrentAt(Real Vo, Real Z, Real p, Real Phi, Real t) {
    return CurrentWithAmplitude(p, Phi, t, Div(Vo, Z));
}

void SolveAndSample(CircuitState& s) {
    Real X = Reactance(s);
    s.Z = checked::Sqrt(Add(Mul(s.R, s.R), Mul(X, X)));
    X = Reactance(s);
    s.Phi = checked::ArcTan(Div(X, s.R));

    s.Ymin = Real(1e10);
    s.Ymax = Real(-1e10);
    s.Tmin = 0;

    // Two periods of the current at low frequency, 2p periods up to 4, p periods from there.
    if (s.p < kLowFrequencyLimit)
        s.Tmax = Div(kFourPi, s.p);
    else if (s.p < kHighFrequencyLimit)
        s.Tmax = kFourPi;
    else
        s.Tmax = kTwoPi;

    s.dt = Mul(Sub(s.Tmax, s.Tmin), kSampleStepShare);
    s.t = Sub(s.Tmin, s.dt);
    // Vo/Z is the same quotient in every sample: dividing once gives the very same bits.
    const Real amplitude = Div(s.Vo, s.Z);
    const Real p = s.p, Phi = s.Phi, dt = s.dt;
    SamplingProgress progress(s);
    for (int i = 0; i < kSampleCount; ++i) {
        // Time accumulates by repeated addition; later times carry the rounding of the sums.
        progress.t = Add(progress.t, dt);
        s.T[i] = progress.t;
        const Real y = CurrentWithAmplitude(p, Phi, progress.t, amplitude);
        s.Y[i] = y;
        if (y < progress.Ymin)
            progress.Ymin = y;
        if (y > progress.Ymax)
            progress.Ymax = y;
    }
}

void RoundPhaseDegrees(CircuitState& s) {
    Real x = Mul(Mul(Mul(s.Phi, kDegreesPerHalfTurn), kInvPi), kHundredthsPerDegree);
    // Round to the nearest integer, halves to even, in 64-bit-significand arithmetic.
    x = Sub(Add(x, kRoundingShift), kRoundingShift);
    s.PhiDeg = Mul(x, kHundredth);
    if (Abs(s.PhiDeg) < kHundredth)
        s.PhiDeg = 0; // also turns a negative zero into zero
}
