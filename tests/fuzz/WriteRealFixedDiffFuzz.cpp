// WriteRealFixed and its decimal form against the exact reference, for any value encoding, any
// precision and number of decimals, and either decimal mark.
#include "WriteRealDiff.h"
#include "base/FloatEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzBytes bytes(data, size);
    const int precision = bytes.TakeCount();
    const int decimals = bytes.TakeCount();
    const char mark = TakeMark(bytes);
    Real value;
    if (!TakeValue(bytes, value))
        return 0;
    InitFloatingPointEnvironment();
    CompareForms(value, precision, decimals, false);
    DecimalMark = mark;
    bool signOpen = false;
    std::string expected = reference::WriteRealFixed(
        reference::BitsOf(static_cast<long double>(value)), precision, decimals, mark, &signOpen);
    std::string program = WriteRealFixed(value, precision, decimals);
    if (signOpen) {
        // Rounded away from a negative value: whether the "-" stays is the implementation's
        // choice.
        if (program.starts_with('-'))
            program.erase(0, 1);
        if (expected.starts_with('-'))
            expected.erase(0, 1);
    }
    CompareTexts(program, expected, value, "WriteRealFixed");
    return 0;
}
