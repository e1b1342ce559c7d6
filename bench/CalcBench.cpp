// The calculation of one Disegna once L and p are read: the circuit solution with its 301
// samples, the phase rounding and the result texts.
#include "base/FloatEnvironment.h"
#include "program/Disegna.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SolveAndRound(benchmark::State& state, Real L, Real p) {
    InitFloatingPointEnvironment();
    CircuitState s;
    for (auto _ : state) {
        DisegnaResults results = RunDisegna(s, L, p);
        benchmark::DoNotOptimize(results);
        benchmark::DoNotOptimize(s);
        benchmark::ClobberMemory();
    }
}

BENCHMARK_CAPTURE(BM_SolveAndRound, resonance_1_8, 1.0L, 8.0L);
BENCHMARK_CAPTURE(BM_SolveAndRound, low_frequency_0_5_2, 0.5L, 2.0L);
BENCHMARK_CAPTURE(BM_SolveAndRound, aliased_1_100, 1.0L, 100.0L);

} // namespace

BENCHMARK_MAIN();
