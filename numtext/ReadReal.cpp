#include "numtext/NumText.h"

#include "base/FloatGuard.h"
#include "base/RealParts.h"
#include "numtext/ExactScaling.h"
#include "numtext/PowersOfTen.h"

#include <cstdint>
#include <string_view>

namespace {

// Exponent digits are read only while the exponent is below this; a digit left over then makes
// the text invalid, so 4999 is the largest exponent and no count can overflow.
constexpr int kExponentStop = 500;
// A message repeats the text; with the text longer than this it would pass 4096 characters.
constexpr std::size_t kLongestQuotedText = 4058;
// Up to 19 digits fit a 64-bit integer exactly, as they fit the 80-bit significand.
constexpr int kExactDigits = 19;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A text that passed the syntax: its mantissa digits, the scale, and the sign.
struct Number {
    bool negative = false;
    const char* integerDigits; // the digits before the mark
    const char* integerEnd;
    const char* fractionDigits; // the digits after it
    const char* fractionEnd;
    std::int64_t scale;  // exponent minus the digits after the mark
    std::uint64_t value; // the digits as an integer, when there are at most 19
};

// Checks the syntax. Integers only: no floating-point state is touched. A NUL ends the text:
// no step reads past one, so it is where the closing check looks.
[[gnu::always_inline]] inline bool Parse(const char* p, const char* const end, char mark,
                                         Number& number) {
    while (p != end && *p == ' ')
        ++p;
    if (p != end && (*p == '+' || *p == '-'))
        number.negative = *p++ == '-';

    // Accumulated without checks: used only when there are at most 19 digits.
    std::uint64_t value = 0;
    const char* const mantissa = p;
    for (; p != end && IsDigit(*p); ++p)
        value = value * 10 + unsigned(*p - '0');
    number.integerDigits = mantissa;
    number.integerEnd = number.fractionDigits = number.fractionEnd = p;
    if (p != end && *p == mark && mark != '\0') {
        number.fractionDigits = ++p;
        for (; p != end && IsDigit(*p); ++p)
            value = value * 10 + unsigned(*p - '0');
        number.fractionEnd = p;
    }
    if (p == mantissa)
        return false; // neither a digit nor the mark
    number.value = value;

    int exponent = 0;
    bool exponentNegative = false;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        if (p != end && (*p == '+' || *p == '-'))
            exponentNegative = *p++ == '-';
        for (; p != end && IsDigit(*p) && exponent < kExponentStop; ++p)
            exponent = exponent * 10 + (*p - '0');
    }
    while (p != end && *p == ' ')
        ++p;
    if (p != end && *p != '\0')
        return false;
    number.scale =
        (exponentNegative ? -exponent : exponent) - (number.fractionEnd - number.fractionDigits);
    return true;
}

bool IsInfinityOrNaN(Real value) {
    return SplitReal(value).BiasedExponent() == kRealSpecialExponent;
}

// M := M × 10 + digit, each step rounded to the nearest 80-bit real, then the scaling, each step
// rounded. Runs in the working floating-point environment; false on overflow.
[[gnu::noinline]] bool ComputeInUnit(const Number& number, Real& result) {
    Real m = 0;
    auto accumulate = [&m](const char* p, const char* end) {
        for (; p != end; ++p) {
            const Real shifted = m * 10;
            m = shifted + (*p - '0');
        }
    };
    accumulate(number.integerDigits, number.integerEnd);
    accumulate(number.fractionDigits, number.fractionEnd);
    if (IsInfinityOrNaN(m))
        return false;
    const Real magnitude = numtext::ScaleByPowerOfTen(m, number.scale);
    if (IsInfinityOrNaN(magnitude))
        return false;
    result = number.negative ? -magnitude : magnitude;
    return true;
}

// Up to 19 digits are exact in M, and with |S| ≤ 27 the scaling is one rounded operation by an
// exact power: integers give the same bits without the unit.
bool ComputeExactly(const Number& number, Real& result) {
    const auto digits =
        (number.integerEnd - number.integerDigits) + (number.fractionEnd - number.fractionDigits);
    if (digits > kExactDigits || number.scale < -numtext::kLargestExactScale ||
        number.scale > numtext::kLargestExactScale)
        return false;
    if (number.value == 0) {
        result = number.negative ? -Real(0) : Real(0);
        return true;
    }
    result =
        numtext::ToReal(numtext::ScaleExactly(number.value, 0, int(number.scale)), number.negative);
    return true;
}

std::size_t CountCharacters(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80; // continuation bytes excluded
    return count;
}

[[noreturn]] void RaiseInvalidText(std::string_view text) {
    if (CountCharacters(text) > kLongestQuotedText)
        throw EConvertError("Format result longer than 4096 characters");
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    throw EConvertError(std::move(message));
}

// Texts the integers cannot read: long mantissas, large scales, and invalid texts.
[[gnu::noinline, gnu::cold]] Real ReadRealInUnit(const std::string& text) {
    Number number;
    if (Parse(text.data(), text.data() + text.size(), DecimalMark, number)) {
        Real value;
        bool inRange;
        {
            FloatGuard guard;
            inRange = ComputeInUnit(number, value);
        }
        if (inRange)
            return value;
    }
    // A NUL ends the text: what follows it is not quoted either.
    RaiseInvalidText(std::string_view(text.c_str()));
}

} // namespace

Real ReadReal(const std::string& text) {
    Number number;
    Real value;
    if (Parse(text.data(), text.data() + text.size(), DecimalMark, number) &&
        ComputeExactly(number, value))
        return value;
    return ReadRealInUnit(text);
}
