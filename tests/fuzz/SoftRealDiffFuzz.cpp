// The software real against the x87 unit, one operation an input: + - × ÷, square root, rounding
// to an integer, the integer store and C++'s truncation, the comparisons, the conversions to a
// double and from an integer and a double, in any precision and rounding; the same bits and the
// same exception flags. The sine and the arc tangent, in the program's mode, are at most one unit
// in the last place from the unit's.
#include "FuzzBytes.h"
#include "tests/softreal/Operands.h"

namespace {

// The fuzzer's bytes as 64-bit words, zeros once they run out.
class ByteWords {
public:
    explicit ByteWords(FuzzBytes& bytes) : bytes_(bytes) {}
    std::uint64_t Next() { return bytes_.Take<std::uint64_t>(); }

private:
    FuzzBytes& bytes_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzBytes bytes(data, size);
    const auto op =
        softdiff::Operation(bytes.Take<std::uint8_t>() % int(softdiff::Operation::Count));
    ByteWords words(bytes);
    softdiff::OperandMaker<ByteWords> maker(words);
    const std::uint16_t control = maker.Control();
    const softdiff::Bits a = maker.First();
    const softdiff::Bits b = maker.Second(a);
    softdiff::Compare(op, a, b, control);
    return 0;
}
