/*
 * Solves the series circuit and samples its current step by step in 80-bit long double. Every
 * operation goes through a checked helper that throws a Fault on a NaN, an infinity or a division
 * by zero. SolveAndSample turns a fault into its message and records in extremesStarted and
 * samplesDone how far it got. RoundPhaseDegrees reads the Phi left by SolveAndSample, so it runs
 * after it. SetCircuitConstants supplies Vo, R and C, while L and p are set by the caller.
 */
#include "CircuitReference.h"

#include <cmath>

namespace reference {

namespace {

// A fault stops the operation before its result is stored.
struct Fault {
    const char* message;
};

long double Checked(long double result) {
    if (std::isnan(result))
        throw Fault{"Invalid floating point operation"};
    if (std::isinf(result))
        throw Fault{"Floating point overflow"};
    return result;
}
long double Add(long double a, long double b) {
    return Checked(a + b);
}
long double Sub(long double a, long double b) {
    return Checked(a - b);
}
long double Mul(long double a, long double b) {
    return Checked(a * b);
}
long double Div(long double a, long double b) {
    // 0/0 is an invalid operation, and any other value divided by zero is a division by zero.
    if (b == 0)
        throw Fault{a == 0 ? "Invalid floating point operation"
                           : "Floating point division by zero"};
    return Checked(a / b);
}

const long double kFourPi = 12.566370614359172953850573533118011536788677597500L;
const long double kTwoPi = 6.2831853071795864769252867665590057683943387987502L;
const long double kOneOverPi = 0.31830988618379067153776752674502872406891929148091L;
const long double kOneOver300 = 0.0033333333333333333333333333333333333333333333333333L;
const long double kHundredth = 0.01L;
const long double k1e19 = 1e19L;
const float kOne = 1, kFour = 4, k180 = 180, k100 = 100;

// The reactance pL − 1/(pC); a zero p faults in the division.
long double X(const Circuit& c) {
    const long double pL = Mul(c.p, c.L);
    const long double pC = Mul(c.p, c.C);
    const long double inverse = Div(1, pC);
    return Sub(pL, inverse);
}

long double Sine(long double a) {
    // Arguments of magnitude 2^63 or more give 0 instead of being passed to std::sin.
    if (std::fabs(a) >= 9223372036854775808.0L) // 2^63
        return 0;
    return std::sin(a);
}

} // namespace

void SetCircuitConstants(Circuit& c) {
    c.Vo = 10;
    c.R = 1;
    c.C = 1.0L / 64;
}

std::string SolveAndSample(Circuit& c) {
    c.extremesStarted = false;
    c.samplesDone = 0;
    try {
        const long double x1 = X(c);
        c.Z = Checked(std::sqrt(Add(Mul(c.R, c.R), Mul(x1, x1))));
        const long double x2 = X(c);
        c.Phi = std::atan(Div(x2, c.R));
        // The extremes start at ±1e10, so the first sample replaces both of them.
        c.Ymin = 1e10L;
        c.Ymax = -1e10L;
        c.Tmin = 0;
        c.extremesStarted = true;
        // The window is 4π/p below 1, 4π below 4 and 2π above that. For example, p = 0.5 gives
        // 25.13.
        if (c.p < kOne)
            c.Tmax = Div(kFourPi, c.p);
        else if (c.p < kFour)
            c.Tmax = kFourPi;
        else
            c.Tmax = kTwoPi;
        c.dt = Mul(Sub(c.Tmax, c.Tmin), kOneOver300);
        // t starts one step before Tmin, so the first addition lands on Tmin. The 301 samples then
        // span the window by repeated addition of dt = (Tmax − Tmin)/300.
        c.t = Sub(c.Tmin, c.dt);
        for (int i = 0; i < kSamples; ++i) {
            c.t = Add(c.t, c.dt);
            c.T[i] = c.t;
            const long double argument = Add(Mul(c.p, c.t), c.Phi);
            c.sineArgument[i] = argument;
            c.Y[i] = Mul(Sine(argument), Div(c.Vo, c.Z));
            if (c.Y[i] < c.Ymin)
                c.Ymin = c.Y[i];
            if (c.Y[i] > c.Ymax)
                c.Ymax = c.Y[i];
            // The count is updated after each sample, so after a fault it holds the number of
            // samples completed.
            c.samplesDone = i + 1;
        }
    } catch (const Fault& fault) {
        return fault.message;
    }
    return {};
}

std::string RoundPhaseDegrees(Circuit& c) {
    try {
        // Converts radians to hundredths of a degree.
        long double x = Mul(Mul(Mul(c.Phi, k180), kOneOverPi), k100);
        // 1e19 lies between 2^63 and 2^64, where the 64-bit significand spacing is 1. Adding it
        // and taking it away therefore rounds x to a whole number: -8815.46 becomes -8815, which
        // gives -88.15 degrees.
        x = Sub(Add(x, k1e19), k1e19);
        c.PhiDeg = Mul(x, kHundredth);
        // A phase that rounded to less than one hundredth in magnitude is stored as 0.
        if (std::fabs(c.PhiDeg) < kHundredth)
            c.PhiDeg = 0;
    } catch (const Fault& fault) {
        return fault.message;
    }
    return {};
}

} // namespace reference
