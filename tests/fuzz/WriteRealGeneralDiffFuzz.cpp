// WriteRealGeneral and its decimal form against the exact reference, for any value encoding,
// any precision and either decimal mark.
#include "WriteRealDiff.h"
#include "base/FloatEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzBytes bytes(data, size);
    const int precision = bytes.TakeCount();
    const char mark = TakeMark(bytes);
    Real value;
    if (!TakeValue(bytes, value))
        return 0;
    InitFloatingPointEnvironment();
    CompareForms(value, precision, numtext::kNoDecimalsLimit, true);
    DecimalMark = mark;
    CompareTexts(WriteRealGeneral(value, precision),
                 reference::WriteRealGeneral(reference::BitsOf(static_cast<long double>(value)),
                                             precision, mark),
                 value, "WriteRealGeneral");
    return 0;
}
