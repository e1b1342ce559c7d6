// The circuit solution written out plainly, one 80-bit operation per line, as an independent
// check on calc/. Each operation checks its own result for the three faults.
#pragma once

#include <string>

namespace reference {

constexpr int kSamples = 301;

struct Circuit {
    long double t = 0, dt = 0, Tmin = 0, Tmax = 0, Ymin = 0, Ymax = 0;
    long double Vo = 0, R = 0, L = 0, C = 0, Z = 0, Phi = 0, PhiDeg = 0, p = 0;
    long double T[kSamples] = {}, Y[kSamples] = {};
    // Arguments of the sine, kept to judge how far two sine routines may differ.
    long double sineArgument[kSamples] = {};
    // How far the last solution got: the extremes set to their starting values, and the
    // samples computed.
    bool extremesStarted = false;
    int samplesDone = 0;
};

// The designed supply and components: Vo = 10 V, R = 1 ohm, C = 1/64 F.
void SetCircuitConstants(Circuit& c);

// The failure's message, or empty when the step completed.
std::string SolveAndSample(Circuit& c);
std::string RoundPhaseDegrees(Circuit& c);

} // namespace reference
