// ReadReal against the exact reference, with either decimal mark: the same texts are accepted,
// with the same bits, and the same texts are rejected, with the same message.
#include "FuzzBytes.h"
#include "NumTextReference.h"
#include "base/FloatEnvironment.h"
#include "numtext/NumText.h"

#include <cstdio>

namespace {

void Compare(const std::string& text, char mark) {
    const reference::ReadOutcome expected = reference::ReadReal(text, mark);
    DecimalMark = mark;
    InitFloatingPointEnvironment();
    bool accepted = false;
    Real value = 0;
    std::string message;
    try {
        value = ReadReal(text);
        accepted = true;
    } catch (const EConvertError& failure) {
        message = failure.Message();
    }
    if (expected.valueOpen)
        return; // a scale of -5120 or below: the value read is the implementation's choice
    // The reference reads into long double, the x87 real where the targets run.
    const reference::Bits80 bits = reference::BitsOf(static_cast<long double>(value));
    if (accepted != expected.accepted || message != expected.message ||
        (accepted && !(bits == expected.bits))) {
        std::fprintf(stderr,
                     "text %zu bytes, mark '%c': program %s %04x:%016llx, reference %s "
                     "%04x:%016llx\n",
                     text.size(), mark, accepted ? "accepts" : message.c_str(),
                     bits.signAndExponent, (unsigned long long)bits.significand,
                     expected.accepted ? "accepts" : expected.message.c_str(),
                     expected.bits.signAndExponent, (unsigned long long)expected.bits.significand);
        Check(false, "ReadReal");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Compare(text, '.');
    Compare(text, ',');
    return 0;
}
