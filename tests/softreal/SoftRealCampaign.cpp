// A long comparison of the software real with the x87 unit, run by hand (BENCHMARKS.md): random
// and curated operands of every operation in any precision and rounding, as the fuzz target draws
// them but from a seeded generator and without sanitizers, so that it runs some ten times faster;
// then how often the models of the sine and the arc tangent differ from fsin and fpatan, decade
// by decade. Any other difference, or a model more than one unit in the last place away, aborts
// with both results.
//
// Usage: soft_real_campaign OPERATIONS [SEED [ARGUMENTS-PER-DECADE]]

#include "tests/softreal/Operands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

class Words {
public:
    explicit Words(std::uint64_t seed) : random_(seed) {}
    std::uint64_t Next() { return random_(); }

private:
    std::mt19937_64 random_;
};

// Arguments log-uniform over each decade [10^d, 10^(d+1)), both signs for the arc tangent.
void Agreement(softdiff::Operation op, int first, int last, int perDecade,
               std::mt19937_64& random) {
    std::uniform_real_distribution<long double> uniform(0, 1);
    long total = 0, differ = 0;
    for (int decade = first; decade <= last; ++decade) {
        long here = 0;
        for (int i = 0; i < perDecade; ++i) {
            long double x = std::pow(10.0L, decade + uniform(random));
            if (op == softdiff::Operation::ArcTangent && (random() & 1))
                x = -x;
            here += softdiff::Compare(op, softdiff::BitsOf(x), {}, 0x037F);
        }
        std::printf("%-11s 1e%-3d %6.2f %%\n", softdiff::Name(op), decade,
                    100.0 * here / perDecade);
        total += perDecade;
        differ += here;
    }
    std::printf("%-11s all   %6.2f %% of %ld, each one unit in the last place\n",
                softdiff::Name(op), 100.0 * differ / total, total);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: soft_real_campaign OPERATIONS [SEED [ARGUMENTS-PER-DECADE]]\n");
        return 2;
    }
    const long operations = std::atol(argv[1]);
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const int perDecade = argc > 3 ? std::atoi(argv[3]) : 100000;

    Words words(seed);
    softdiff::OperandMaker<Words> maker(words);
    constexpr int kCount = int(softdiff::Operation::Count);
    long counts[kCount] = {}, differences[kCount] = {};
    for (long i = 0; i < operations; ++i) {
        const int op = int(words.Next() % kCount);
        const std::uint16_t control = maker.Control();
        const softdiff::Bits a = maker.First();
        ++counts[op];
        differences[op] += softdiff::Compare(softdiff::Operation(op), a, maker.Second(a), control);
    }
    for (int op = 0; op < kCount; ++op)
        std::printf("%-11s %11ld compared, %ld models one unit apart\n",
                    softdiff::Name(softdiff::Operation(op)), counts[op], differences[op]);

    std::mt19937_64 random(seed);
    Agreement(softdiff::Operation::Sine, -2, 18, perDecade, random);
    Agreement(softdiff::Operation::ArcTangent, -6, 5, perDecade, random);
    return 0;
}
