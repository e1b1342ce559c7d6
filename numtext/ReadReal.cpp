#include "numtext/NumText.h"

#include "numtext/FloatGuard.h"
#include "numtext/PowersOfTen.h"

#include <cstdint>
#include <cstring>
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

bool IsInfinite(Real value) {
    std::uint16_t signAndExponent;
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return (signAndExponent & 0x7FFF) == 0x7FFF;
}

// M := M × 10 + digit, each step rounded. Exact in integers while M has at most 19 digits, then
// continued in 80-bit arithmetic.
class Mantissa {
public:
    void Add(int digit) {
        if (inReal_) {
            const Real shifted = real_ * 10;
            real_ = shifted + digit;
        } else if (digits_ < kExactDigits) {
            integer_ = integer_ * 10 + unsigned(digit);
            digits_ += integer_ != 0; // leading zeros take no room
        } else {
            inReal_ = true;
            real_ = Real(integer_) * 10;
            real_ = real_ + digit;
        }
    }
    Real Value() const { return inReal_ ? real_ : Real(integer_); }

private:
    std::uint64_t integer_ = 0;
    int digits_ = 0;
    bool inReal_ = false;
    Real real_ = 0;
};

// Never raises; false for an invalid text. Runs in the working floating-point environment.
[[gnu::noinline]] bool Scan(std::string_view text, char mark, Real& result) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && *p == ' ')
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';

    Mantissa mantissa;
    bool consumed = false;
    std::int64_t decimals = 0;
    for (; p != end && IsDigit(*p); ++p, consumed = true)
        mantissa.Add(*p - '0');
    if (p != end && *p == mark) {
        consumed = true;
        for (++p; p != end && IsDigit(*p); ++p, ++decimals)
            mantissa.Add(*p - '0');
    }
    if (!consumed)
        return false;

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
    if (p != end)
        return false;

    const Real m = mantissa.Value();
    if (IsInfinite(m))
        return false;
    const Real magnitude =
        numtext::ScaleByPowerOfTen(m, (exponentNegative ? -exponent : exponent) - decimals);
    if (IsInfinite(magnitude))
        return false;
    result = negative ? -magnitude : magnitude;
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

} // namespace

Real ReadReal(const std::string& text) {
    // A NUL ends the text: what follows it is neither scanned nor quoted.
    const std::string_view scanned(text.c_str());
    Real value;
    bool valid;
    {
        numtext::FloatGuard guard;
        valid = Scan(scanned, DecimalMark, value);
    }
    if (!valid)
        RaiseInvalidText(scanned);
    return value;
}
