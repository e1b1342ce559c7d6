// The number text conversions side by side with the C library's on the same inputs: reading
// against strtold, the general writer against "%.15Lg", the fixed writer against "%.2Lf".
#include "base/FloatEnvironment.h"
#include "numtext/NumText.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Reading inputs, picked by the benchmark argument 0 to 5; BM_ReadReal and BM_strtold share them,
// so each index compares the same text.
const std::string kTexts[] = {"8", "0.5", "126.5", "1e-3", "-88.15", "1.1e4932"};
const Real kValues[] = {0.322398L, 9.99781L, -88.15L, 12345.678L, 1e-5L, 1.5e20L};
// Must equal the length of both arrays, since DenseRange(0, kCount - 1) indexes them directly.
constexpr int kCount = 6;

void BM_ReadReal(benchmark::State& state) {
    // Each benchmark sets the environment itself, so both sides of a comparison run under the same
    // one.
    InitFloatingPointEnvironment();
    const std::string& text = kTexts[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadReal(text));
    // Set after the loop, so the input shows in the report without being timed.
    state.SetLabel(text);
}

void BM_strtold(benchmark::State& state) {
    InitFloatingPointEnvironment();
    const std::string& text = kTexts[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
    state.SetLabel(text);
}

void BM_WriteRealGeneral(benchmark::State& state) {
    InitFloatingPointEnvironment();
    const Real value = kValues[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteRealGeneral(value, 15));
    // The written text is made once more outside the loop, only to label the report.
    state.SetLabel(WriteRealGeneral(value, 15));
}

void BM_snprintf_15Lg(benchmark::State& state) {
    InitFloatingPointEnvironment();
    const Real value = kValues[state.range(0)];
    // 64 chars holds any of these values; snprintf would cut a longer text rather than overrun.
    char text[64];
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "%.15Lg", value);
        benchmark::DoNotOptimize(text);
    }
    // Labels with the text of the last iteration, the same every time for one value.
    state.SetLabel(text);
}

void BM_WriteRealFixed(benchmark::State& state) {
    InitFloatingPointEnvironment();
    const Real value = kValues[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteRealFixed(value, 6, 2));
    state.SetLabel(WriteRealFixed(value, 6, 2));
}

void BM_snprintf_2Lf(benchmark::State& state) {
    InitFloatingPointEnvironment();
    const Real value = kValues[state.range(0)];
    char text[64];
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "%.2Lf", value);
        benchmark::DoNotOptimize(text);
    }
    state.SetLabel(text);
}

// On a shared machine the fastest repetition is the steadiest figure; report it with the median.
double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

// Runs each function once per input index, and adds a "min" aggregate beside the mean and median
// when repetitions are asked.
#define NUMTEXT_BENCHMARK(function)                                                                \
    BENCHMARK(function)->DenseRange(0, kCount - 1)->ComputeStatistics("min", Fastest)

NUMTEXT_BENCHMARK(BM_ReadReal);
NUMTEXT_BENCHMARK(BM_strtold);
NUMTEXT_BENCHMARK(BM_WriteRealGeneral);
NUMTEXT_BENCHMARK(BM_snprintf_15Lg);
NUMTEXT_BENCHMARK(BM_WriteRealFixed);
NUMTEXT_BENCHMARK(BM_snprintf_2Lf);

} // namespace

BENCHMARK_MAIN();
