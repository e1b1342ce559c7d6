// SolveAndSample and RoundPhaseDegrees against the step-by-step reference, from a state holding
// earlier values: the same failure at the same step, the same fields left behind, the same bits
// everywhere the sine routine plays no part, and samples within what two sine routines may
// differ by. The phase rounding gets the same phase on both sides and must agree bit for bit.
#include "CircuitReference.h"
#include "FuzzBytes.h"
#include "base/FloatEnvironment.h"
#include "calc/Circuit.h"
#include "numtext/NumText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The reference computes in long double, the x87 real where the targets run: the program's real,
// whichever it is, compares with it bit for bit.
long double Unit(Real a) {
    return static_cast<long double>(a);
}

bool Same(Real a, long double b) {
    const long double x = Unit(a);
    return std::memcmp(&x, &b, 10) == 0;
}

// A finite value as ReadReal can give it: no infinities, NaNs, unnormals or pseudo-denormals.
Real TakeFinite(FuzzBytes& bytes) {
    Real value = bytes.TakeRawReal();
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, &value, 8);
    std::memcpy(&signAndExponent, reinterpret_cast<char*>(&value) + 8, 2);
    if ((signAndExponent & 0x7FFF) == 0x7FFF)
        signAndExponent &= 0x8000 | 0x7FFE;
    if (signAndExponent & 0x7FFF)
        significand |= 1ull << 63;
    else
        significand &= ~(1ull << 63);
    std::memcpy(&value, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &signAndExponent, 2);
    return value;
}

bool ReadInputs(const std::string& text, Real& L, Real& p) {
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos)
        return false;
    DecimalMark = '.';
    try {
        L = ReadReal(text.substr(0, bar));
        p = ReadReal(text.substr(bar + 1));
    } catch (const EConvertError&) {
        return false;
    }
    return true;
}

// The two solutions, for the report of a disagreement.
CircuitState seen;
reference::Circuit expect;

// How far two sine routines of 64-bit precision may differ at argument a: a few units in the
// last place, plus the error of a reduction by a 66-bit pi, which grows with the argument.
long double SineTolerance(long double a) {
    return std::ldexp(1.0L, -60) * (1 + std::fabs(a));
}

void Fail(const char* what, Real L, Real p) {
    std::fprintf(stderr, "L = %.21Lg, p = %.21Lg\n", Unit(L), Unit(p));
    std::fprintf(stderr, "program Z %.21Lg Phi %.21Lg Tmax %.21Lg Ymin %.21Lg Ymax %.21Lg\n",
                 Unit(seen.Z), Unit(seen.Phi), Unit(seen.Tmax), Unit(seen.Ymin), Unit(seen.Ymax));
    std::fprintf(stderr, "reference Z %.21Lg Phi %.21Lg Tmax %.21Lg Ymin %.21Lg Ymax %.21Lg\n",
                 expect.Z, expect.Phi, expect.Tmax, expect.Ymin, expect.Ymax);
    Check(false, what);
}

void CompareSolution(Real L, Real p, Real stale) {
    CircuitState s;
    reference::Circuit r;
    s.t = s.dt = s.Tmin = s.Tmax = s.Ymin = s.Ymax = s.Z = s.Phi = s.PhiDeg = stale;
    r.t = r.dt = r.Tmin = r.Tmax = r.Ymin = r.Ymax = r.Z = r.Phi = r.PhiDeg = Unit(stale);
    for (int i = 0; i < kSampleCount; ++i) {
        s.T[i] = s.Y[i] = stale;
        r.T[i] = r.Y[i] = Unit(stale);
    }
    SetCircuitConstants(s);
    reference::SetCircuitConstants(r);
    s.L = L;
    s.p = p;
    r.L = Unit(L);
    r.p = Unit(p);

    InitFloatingPointEnvironment();
    std::string failure;
    try {
        SolveAndSample(s);
    } catch (const Exception& e) {
        failure = e.Message();
    }
    InitFloatingPointEnvironment();
    const std::string expected = reference::SolveAndSample(r);
    InitFloatingPointEnvironment();
    seen = s;
    expect = r;
    if (failure != expected) {
        std::fprintf(stderr, "program \"%s\", reference \"%s\"\n", failure.c_str(),
                     expected.c_str());
        Fail("failure of SolveAndSample", L, p);
    }
    if (!Same(s.Vo, r.Vo) || !Same(s.R, r.R) || !Same(s.C, r.C))
        Fail("constants", L, p);
    if (!Same(s.Z, r.Z) || !Same(s.Tmin, r.Tmin) || !Same(s.Tmax, r.Tmax) || !Same(s.dt, r.dt) ||
        !Same(s.t, r.t))
        Fail("Z, time window, dt or t", L, p);
    // The arctangent is a library routine on both sides: a few units in the last place apart.
    if (!(Same(s.Phi, r.Phi) ||
          std::fabs(Unit(s.Phi) - r.Phi) <= std::ldexp(std::fabs(r.Phi), -61)))
        Fail("Phi", L, p);
    Real lowest = 1e10L, highest = -1e10L;
    for (int i = 0; i < kSampleCount; ++i) {
        if (!Same(s.T[i], r.T[i]))
            Fail("sample time", L, p);
        if (i >= r.samplesDone) {
            if (!Same(s.Y[i], r.Y[i]))
                Fail("sample written past the failure", L, p);
            continue;
        }
        const long double tolerance = std::fabs(r.Vo / r.Z) * SineTolerance(r.sineArgument[i]);
        if (!(std::fabs(Unit(s.Y[i]) - r.Y[i]) <= tolerance))
            Fail("sample", L, p);
        lowest = std::min(lowest, s.Y[i]);
        highest = std::max(highest, s.Y[i]);
    }
    if (r.extremesStarted ? !Same(s.Ymin, Unit(lowest)) || !Same(s.Ymax, Unit(highest))
                          : !Same(s.Ymin, Unit(stale)) || !Same(s.Ymax, Unit(stale)))
        Fail("Ymin and Ymax are not the extremes of the samples taken", L, p);
    if (!failure.empty())
        return;

    // The phase rounding, from the program's phase on both sides.
    r.Phi = Unit(s.Phi);
    RoundPhaseDegrees(s);
    InitFloatingPointEnvironment();
    Check(reference::RoundPhaseDegrees(r).empty(), "phase rounding failed in the reference");
    if (!Same(s.PhiDeg, r.PhiDeg))
        Fail("PhiDeg", L, p);
}

void ComparePhaseRounding(Real phi) {
    // Phases as the arctangent gives them, within (-pi/2, pi/2).
    if (!(Abs(phi) < 1.5707963267948966192L))
        return;
    CircuitState s;
    reference::Circuit r;
    s.Phi = phi;
    r.Phi = Unit(phi);
    InitFloatingPointEnvironment();
    RoundPhaseDegrees(s);
    Check(reference::RoundPhaseDegrees(r).empty(), "phase rounding failed in the reference");
    if (!Same(s.PhiDeg, r.PhiDeg)) {
        std::fprintf(stderr, "Phi = %.21Lg: program %.21Lg, reference %.21Lg\n", Unit(phi),
                     Unit(s.PhiDeg), r.PhiDeg);
        Check(false, "RoundPhaseDegrees");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzBytes bytes(data, size);
    const auto mode = bytes.Take<std::uint8_t>() % 3;
    const Real stale = bytes.Take<std::int8_t>();
    Real L, p;
    if (mode == 0) {
        L = TakeFinite(bytes);
        p = TakeFinite(bytes);
    } else if (mode == 1) {
        if (!ReadInputs(bytes.Rest(), L, p))
            return 0;
    } else {
        ComparePhaseRounding(TakeFinite(bytes));
        return 0;
    }
    CompareSolution(L, p, stale);
    return 0;
}
