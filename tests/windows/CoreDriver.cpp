// Runs the core (number text, circuit, plot) over a table and over seeded random inputs, and
// prints every result to the bit: reals as their sign/exponent and significand, texts as they are,
// plots as a hash of their pixels. The Linux build and the Windows build must print the same.
//
// Usage: core_driver [random-cases]

#include "base/Failures.h"
#include "base/FloatEnvironment.h"
#include "base/RealParts.h"
#include "calc/Circuit.h"
#include "numtext/NumText.h"
#include "plot/PlotDrawing.h"
#include "plot/Surface.h"
#include "program/ResultTexts.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// splitmix64: the same sequence on every platform, unlike the standard library's distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to n - 1.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

std::string Bits(Real value) {
    const RealParts parts = SplitReal(value);
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", unsigned(parts.signAndExponent),
                  static_cast<unsigned long long>(parts.significand));
    return text;
}

void Print(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

std::string Failure(const Exception& e) {
    return std::string("! ") + e.ClassName() + " " + e.Message();
}

std::string Read(const std::string& text) {
    try {
        return Bits(ReadReal(text));
    } catch (const Exception& e) {
        return Failure(e);
    }
}

// A real drawn from the whole 80-bit range: zeros, subnormals, normals of every exponent,
// infinities and NaNs, or a short decimal such as the program shows.
Real RandomReal(Random& random) {
    switch (random.Below(4)) {
    case 0: { // a multiple of 0.01, as the phase in degrees
        const Real hundredths = static_cast<Real>(random.Below(18001) - 9000);
        return hundredths * kHundredth;
    }
    case 1: { // near the amplitudes the program shows
        const Real unit = static_cast<Real>(random.Next() >> 11) / 9007199254740992.0L;
        return unit * 10 * (random.Below(2) ? 1 : 0.001L);
    }
    default: {
        RealParts parts;
        parts.significand = random.Next() | 0x8000000000000000ull;
        const int exponent = random.Below(3) ? 16383 - 80 + random.Below(160) : random.Below(32768);
        if (exponent == 0)
            parts.significand &= 0x7FFFFFFFFFFFFFFFull;
        parts.signAndExponent = static_cast<std::uint16_t>(exponent | (random.Below(2) << 15));
        return JoinReal(parts);
    }
    }
}

std::string RandomText(Random& random) {
    static const char kAlphabet[] = "0123456789012345678901234567890123456789..,eE+-  ";
    std::string text;
    const int length = 1 + random.Below(14);
    for (int i = 0; i < length; ++i)
        text += kAlphabet[random.Below(sizeof kAlphabet - 1)];
    return text;
}

void ReadTexts(int cases) {
    static const char* const kTexts[] = {"5",
                                         "5.",
                                         ".5",
                                         ".",
                                         "-.",
                                         "-0",
                                         "+2.5e+2",
                                         "1e",
                                         "1E-",
                                         ".e5",
                                         "00012",
                                         "1e0000000005",
                                         "  1.5  ",
                                         "0.1",
                                         "1e500",
                                         "1.1e4932",
                                         "1.2e4932",
                                         "1e4999",
                                         "1e5000",
                                         "1e-4999",
                                         "",
                                         "   ",
                                         "+",
                                         "-",
                                         "e5",
                                         "- 5",
                                         "1.5\t",
                                         "1,5",
                                         "1.2.3",
                                         "0x10",
                                         "INF",
                                         "NAN",
                                         "12345678901234567890123",
                                         "0.000000000000000000000000000001",
                                         "3.6451995318824746e-4951",
                                         "1180591620717411303424",
                                         "6.4e-41",
                                         "1e21",
                                         "8",
                                         "0.5",
                                         "2",
                                         "300",
                                         "126.5",
                                         "1000"};
    for (const char* text : kTexts)
        Print("read '" + std::string(text) + "' " + Read(text));
    Random random(18);
    for (int i = 0; i < cases; ++i) {
        const std::string text = RandomText(random);
        Print("read '" + text + "' " + Read(text));
    }
}

void WriteOne(Real v, int precision, int decimals) {
    const std::string general = WriteRealGeneral(v, precision);
    const std::string fixed = WriteRealFixed(v, precision, decimals);
    const std::string full = WriteRealGeneral(v, 18);
    Print("write " + Bits(v) + " " + std::to_string(precision) + " " + std::to_string(decimals) +
          " " + general + " " + fixed + " " + full + " " + Read(full));
}

void WriteReals(int cases) {
    static const Real kValues[] = {45.23L,
                                   -0.5L,
                                   0.0L,
                                   -0.0L,
                                   89.99L,
                                   12.3L,
                                   90,
                                   -90,
                                   0.01L,
                                   -0.07L,
                                   1000,
                                   0.001234L,
                                   0.0001L,
                                   0.00001234L,
                                   -1.5e-5L,
                                   1.5e20L,
                                   999999999999999.0L,
                                   1e15L,
                                   9999999999999995.0L,
                                   3.14159265358979323846L,
                                   12345678901234567890123.0L,
                                   9.98L,
                                   10,
                                   9.99781L,
                                   9.995L,
                                   9.9999L,
                                   1.005L,
                                   2.675L,
                                   0.322398L,
                                   0.125L,
                                   0.0095L,
                                   0.005L,
                                   0.0015L,
                                   0.0005L,
                                   0.00049L,
                                   12345.678L,
                                   123456.7L,
                                   999999.995L,
                                   1234567};
    for (Real v : kValues)
        for (int decimals : {2, 3})
            WriteOne(v, decimals == 2 ? 15 : 6, decimals);
    Random random(1802);
    for (int i = 0; i < cases; ++i) {
        const Real v = RandomReal(random);
        WriteOne(v, random.Below(22) - 1, random.Below(21) - 1);
    }
}

// L and p from 1e-40 to 1e40, either sign now and then, and the table's pairs.
std::vector<std::pair<std::string, std::string>> CircuitInputs(int cases) {
    std::vector<std::pair<std::string, std::string>> inputs = {
        {"1", "8"},          {"0.25", "16"},       {"0.5", "2"},     {"10", "0.5"},
        {"1", "100"},        {"1", "1"},           {"1", "4"},       {"1", "0.99999"},
        {"1", "3.99999999"}, {"1000", "8"},        {"126.5", "8"},   {"0.1", "1"},
        {"1", "300"},        {"1", "-0.5"},        {"-3", "7"},      {"1", "0"},
        {"1", "-0"},         {"1e4000", "1e4000"}, {"1", "1e-2470"}, {"6.4e-41", "1e21"}};
    Random random(2001);
    auto number = [&random] {
        std::string text = random.Below(8) == 0 ? "-" : "";
        text += std::to_string(1 + random.Below(999)) + "." + std::to_string(random.Below(1000));
        return text + "e" + std::to_string(random.Below(81) - 40);
    };
    for (int i = 0; i < cases; ++i) {
        std::string L = number();
        std::string p = random.Below(2) ? number() : std::to_string(1 + random.Below(400));
        inputs.emplace_back(L, p);
    }
    return inputs;
}

std::uint64_t PixelHash(const Surface& surface) {
    std::uint64_t hash = 0xCBF29CE484222325ull; // FNV-1a
    const Color* bits = surface.Bits();
    const std::size_t count = static_cast<std::size_t>(surface.Width()) * surface.Height();
    for (std::size_t i = 0; i < count; ++i)
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (bits[i] >> shift) & 0xFF;
            hash *= 0x100000001B3ull;
        }
    return hash;
}

std::string Plot(const CircuitState& state, std::int32_t W, std::int32_t H) {
    Surface surface(900, 600);
    std::string failure;
    try {
        DrawPlot(surface, W, H, state);
    } catch (const Exception& e) {
        failure = " " + Failure(e);
    }
    char hash[24];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(PixelHash(surface)));
    return std::to_string(W) + "x" + std::to_string(H) + " " + hash + failure;
}

void SolveCircuits(int cases) {
    static const std::int32_t kClientSizes[][2] = {{747, 432}, {763, 471}, {755, 444}, {150, 70}};
    for (const auto& [L, p] : CircuitInputs(cases)) {
        CircuitState state;
        SetCircuitConstants(state);
        std::string line = "circuit " + L + " " + p;
        try {
            state.L = ReadReal(L);
            state.p = ReadReal(p);
            SolveAndSample(state);
            RoundPhaseDegrees(state);
        } catch (const Exception& e) {
            Print(line + " " + Failure(e));
            continue;
        }
        for (Real v : {state.Z, state.Phi, state.PhiDeg, state.Tmin, state.Tmax, state.dt, state.t,
                       state.Ymin, state.Ymax})
            line += " " + Bits(v);
        line += " " + PhaseText(state.PhiDeg) + " " + AmplitudeText(state.Ymax);
        Print(line);
        std::string samples = "samples";
        for (int i = 0; i < kSampleCount; ++i)
            samples += " " + Bits(state.T[i]) + "/" + Bits(state.Y[i]);
        Print(samples);
        for (const auto& size : kClientSizes)
            Print("plot " + Plot(state, size[0], size[1]));
    }
}

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // Bytes as they are: no carriage returns added before line feeds.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const int cases = argc > 1 ? std::atoi(argv[1]) : 20000;
    InitFloatingPointEnvironment();
    char environment[48];
    std::snprintf(environment, sizeof environment, "environment %04x %08x",
                  unsigned(CurrentX87ControlWord()), unsigned(CurrentSseControl()));
    Print(environment);

    for (char mark : {'.', ','}) {
        DecimalMark = mark;
        Print(std::string("mark ") + mark);
        ReadTexts(mark == '.' ? cases : cases / 10);
        WriteReals(mark == '.' ? cases : cases / 10);
    }
    DecimalMark = '.';
    SolveCircuits(cases / 200);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
