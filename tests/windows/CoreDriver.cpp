// Runs the core (number text, circuit, plot) over a table and over seeded random inputs, and
// prints every result to the bit: reals as their sign/exponent and significand, texts as they are,
// plots as a hash of their pixels. The Linux build and the Windows build must print the same; so
// must the WebAssembly build under Node, whose real is computed in software.
//
// Usage: core_driver [random-cases [section...]]
// The sections, by default the first three:
//   environment  the floating-point environment set at start-up
//   numbers      ReadReal, WriteRealGeneral and WriteRealFixed, with "." and ","
//   circuits     the solution and its samples to the bit, and the plot of each
//   shown        what Disegna shows for random-cases (L, p) pairs: the two result texts or the
//                error box's text, and the plot at three client sizes. The sine is the one thing
//                a machine without the x87 computes differently (a model, one unit in the last
//                place apart at most), so this is what such a build is held to.

#include "base/Failures.h"
#include "base/FloatEnvironment.h"
#include "base/RealParts.h"
#include "calc/Circuit.h"
#include "numtext/NumText.h"
#include "plot/PlotDrawing.h"
#include "plot/Surface.h"
#include "program/Disegna.h"
#include "program/FailureText.h"
#include "program/ResultTexts.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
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
    static const Real kThousandth = ReadReal("0.001"); // correctly rounded, as a literal would be
    switch (random.Below(4)) {
    case 0: { // a multiple of 0.01, as the phase in degrees
        const Real hundredths = static_cast<Real>(random.Below(18001) - 9000);
        return hundredths * kHundredth;
    }
    case 1: { // near the amplitudes the program shows
        const Real unit = static_cast<Real>(random.Next() >> 11) / Real(9007199254740992.0);
        return unit * 10 * (random.Below(2) ? Real(1) : kThousandth);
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

// The values of the writers' table. Read from text, each is the real nearest to it, as the
// compiler's literal would be, but in every build: with at most 19 digits and a scale of at most
// 27, ReadReal rounds once. Pi, with more digits, is given by its fields.
std::vector<Real> TableValues() {
    static const char* const kTexts[] = {"45.23",
                                         "-0.5",
                                         "0",
                                         "-0",
                                         "89.99",
                                         "12.3",
                                         "90",
                                         "-90",
                                         "0.01",
                                         "-0.07",
                                         "1000",
                                         "0.001234",
                                         "0.0001",
                                         "0.00001234",
                                         "-1.5e-5",
                                         "1.5e20",
                                         "999999999999999",
                                         "1e15",
                                         "9999999999999995",
                                         "pi",
                                         "12345678901234567890123",
                                         "9.98",
                                         "10",
                                         "9.99781",
                                         "9.995",
                                         "9.9999",
                                         "1.005",
                                         "2.675",
                                         "0.322398",
                                         "0.125",
                                         "0.0095",
                                         "0.005",
                                         "0.0015",
                                         "0.0005",
                                         "0.00049",
                                         "12345.678",
                                         "123456.7",
                                         "999999.995",
                                         "1234567"};
    const char saved = DecimalMark;
    DecimalMark = '.';
    std::vector<Real> values;
    for (const char* text : kTexts)
        values.push_back(std::strcmp(text, "pi") == 0 ? RealFromBits(0x4000, 0xC90FDAA22168C235)
                                                      : ReadReal(text));
    DecimalMark = saved;
    return values;
}

void WriteReals(int cases) {
    for (Real v : TableValues())
        for (int decimals : {2, 3})
            WriteOne(v, decimals == 2 ? 15 : 6, decimals);
    Random random(1802);
    for (int i = 0; i < cases; ++i) {
        const Real v = RandomReal(random);
        // One draw after the other, in the order g++ evaluated the two arguments when they
        // were drawn in the call, so that the lines stay those of earlier runs.
        const int decimals = random.Below(21) - 1;
        const int precision = random.Below(22) - 1;
        WriteOne(v, precision, decimals);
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
        // As above: the fraction is drawn first.
        const int fraction = random.Below(1000);
        const int whole = 1 + random.Below(999);
        text += std::to_string(whole) + "." + std::to_string(fraction);
        return text + "e" + std::to_string(random.Below(81) - 40);
    };
    for (int i = 0; i < cases; ++i) {
        std::string L = number();
        std::string p = random.Below(2) ? number() : std::to_string(1 + random.Below(400));
        inputs.emplace_back(L, p);
    }
    return inputs;
}

// The random pairs and the table's, and the edges of the ranges: the largest and smallest
// magnitudes that still solve, and those just past them.
std::vector<std::pair<std::string, std::string>> ShownInputs(int cases) {
    std::vector<std::pair<std::string, std::string>> inputs = CircuitInputs(cases);
    const std::pair<std::string, std::string> kEdges[] = {
        {"1.1e4932", "1"},  {"1", "1.1e4932"}, {"1e-4950", "1e-4950"},
        {"1", "1e-4940"},   {"1", "6e-4930"},  {"1e2466", "1"},
        {"1e2467", "1"},    {"1", "1e2466"},   {"1e-20", "1e20"},
        {"0", "8"},         {"0", "0"},        {"-1", "-8"},
        {"1", "9.2e18"},    {"1", "9.3e18"},   {"1e18", "10"},
        {"1e19", "1"},      {"1e-9", "1e9"},   {"0.015625", "64"},
        {"64", "0.015625"}, {"1", "299.999"},  {"1", "300.0000001"},
        {"x", "1"},         {"1", ""},         {"1,5", "2"}};
    inputs.insert(inputs.end(), std::begin(kEdges), std::end(kEdges));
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

// A hash of every pixel, 64 bits at a time over four independent lanes, for the many plots of
// the shown section.
std::uint64_t FastPixelHash(const Surface& surface) {
    const std::size_t count = static_cast<std::size_t>(surface.Width()) * surface.Height();
    std::uint64_t lanes[4] = {1, 2, 3, 4};
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8)
        for (int lane = 0; lane < 4; ++lane) {
            std::uint64_t two;
            std::memcpy(&two, surface.Bits() + i + 2 * lane, sizeof two);
            lanes[lane] = (lanes[lane] ^ two) * 0x9E3779B97F4A7C15ull;
            lanes[lane] ^= lanes[lane] >> 29;
        }
    std::uint64_t hash = 0;
    for (; i < count; ++i)
        hash = (hash ^ surface.Bits()[i]) * 0x100000001B3ull;
    for (const std::uint64_t lane : lanes)
        hash = (hash ^ lane) * 0x9E3779B97F4A7C15ull;
    return hash;
}

// Whether the curve shows nothing but the rounding of the samples: they all lie within 2^-40 of
// each other (p = 300 puts one period between two samples), and the drawing stretches that
// spread over the plot's height. There the last bit of each sine decides the pixels.
bool PlotShowsRoundingNoise(const CircuitState& state) {
    return !(state.Ymax - state.Ymin > Abs(state.Ymax) * Real(0x1p-40));
}

// What a user sees after Disegna: the phase and amplitude texts and the plot at the designed
// client size and two others (the Windows frame's, and one too small for the plot box), or the
// text of the error box. A plot of rounding noise is marked "noise".
void ShowDisegnas(int cases) {
    static const std::int32_t kClientSizes[][2] = {{763, 471}, {747, 432}, {150, 70}};
    std::vector<Surface> surfaces;
    for (const auto& size : kClientSizes)
        surfaces.emplace_back(size[0], size[1]);
    for (const auto& [L, p] : ShownInputs(cases)) {
        CircuitState state;
        std::string line = "shown '" + L + "' '" + p + "'";
        try {
            const DisegnaResults results = RunDisegna(state, L, p);
            line += " " + results.phaseText + " " + results.amplitudeText;
            if (PlotShowsRoundingNoise(state))
                line += " noise";
        } catch (...) {
            Print(line + " ! " + ErrorBoxText(DescribeCurrentFailure().message));
            continue;
        }
        for (std::size_t i = 0; i < surfaces.size(); ++i) {
            surfaces[i].Clear();
            std::string failure;
            try {
                DrawPlot(surfaces[i], kClientSizes[i][0], kClientSizes[i][1], state);
            } catch (...) {
                failure = " ! " + ErrorBoxText(DescribeCurrentFailure().message);
            }
            char hash[24];
            std::snprintf(hash, sizeof hash, " %016llx",
                          static_cast<unsigned long long>(FastPixelHash(surfaces[i])));
            line += hash + failure;
        }
        Print(line);
    }
}

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // Bytes as they are: no carriage returns added before line feeds.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const int cases = argc > 1 ? std::atoi(argv[1]) : 20000;
    std::vector<std::string> sections(argv + std::min(argc, 2), argv + argc);
    if (sections.empty())
        sections = {"environment", "numbers", "circuits"};
    InitFloatingPointEnvironment();
    for (const std::string& section : sections) {
        if (section == "environment") {
            char environment[48];
#ifdef RISONANZA_HAS_SSE
            std::snprintf(environment, sizeof environment, "environment %04x %08x",
                          unsigned(CurrentX87ControlWord()), unsigned(CurrentSseControl()));
#else
            std::snprintf(environment, sizeof environment, "environment %04x",
                          unsigned(CurrentX87ControlWord()));
#endif
            Print(environment);
        } else if (section == "numbers") {
            for (char mark : {'.', ','}) {
                DecimalMark = mark;
                Print(std::string("mark ") + mark);
                ReadTexts(mark == '.' ? cases : cases / 10);
                WriteReals(mark == '.' ? cases : cases / 10);
            }
            DecimalMark = '.';
        } else if (section == "circuits") {
            SolveCircuits(cases / 200);
        } else if (section == "shown") {
            ShowDisegnas(cases);
        } else {
            std::fprintf(stderr, "unknown section %s\n", section.c_str());
            return 2;
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
