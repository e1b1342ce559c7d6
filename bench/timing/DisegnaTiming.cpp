// Disegna's calculation timed: the two inputs read, the circuit solved and its 301 samples
// taken, the phase rounded and the result texts written (RunDisegna), as many times as asked, for
// three inputs. Plain C++ with a steady clock, so that it builds for WebAssembly too:
// bench/wasm_speed.py runs it natively and under Node and gives the ratio.
//
// Usage: disegna_timing [repetitions]
// Prints one line an input: L, p, and the mean time of one Disegna in microseconds, from the
// fastest of five rounds of that many repetitions: on a machine shared with other work, the
// round least slowed by it.

#include "base/FloatEnvironment.h"
#include "program/Disegna.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 2000;
    InitFloatingPointEnvironment();
    static const char* const kInputs[][2] = {{"1", "8"}, {"0.5", "2"}, {"10", "0.5"}};
    for (const auto& [L, p] : kInputs) {
        CircuitState state;
        RunDisegna(state, L, p); // once before the clock starts
        double fastest = 0;
        for (int round = 0; round < 5; ++round) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < repetitions; ++i)
                RunDisegna(state, L, p);
            const std::chrono::duration<double, std::micro> elapsed =
                std::chrono::steady_clock::now() - start;
            if (round == 0 || elapsed.count() < fastest)
                fastest = elapsed.count();
        }
        std::printf("%s %s %.2f\n", L, p, fastest / repetitions);
    }
    return 0;
}
