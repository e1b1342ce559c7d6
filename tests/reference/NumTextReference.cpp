#include "NumTextReference.h"

#include <algorithm>
#include <cstdlib>

namespace reference {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Texts are counted in characters: UTF-8 continuation bytes do not start one.
std::size_t CharacterCount(std::string_view text) {
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

ReadOutcome Rejected(std::string_view text) {
    ReadOutcome outcome;
    if (CharacterCount(text) > 4058)
        outcome.message = "Format result longer than 4096 characters";
    else
        // Built by appending: g++ 12 at -O3 takes "literal" + string for an overlapping copy
        // (a false -Wrestrict).
        outcome.message.append("'").append(text).append("' is not a valid floating point value");
    return outcome;
}

mpz_class FromUnsigned(std::uint64_t value) {
    mpz_class z;
    mpz_import(z.get_mpz_t(), 1, -1, 8, 0, 0, &value);
    return z;
}

// Rounds n × 2^exponent, n < 2^128, to a 64-bit significand, ties to even.
void RoundTo64(unsigned __int128 n, std::uint64_t& significand, long& exponent) {
    int shift = 0;
    while ((n >> shift) >> 64)
        ++shift;
    std::uint64_t q = std::uint64_t(n >> shift);
    if (shift > 0) {
        const unsigned __int128 rest = n & (((unsigned __int128)1 << shift) - 1);
        const unsigned __int128 half = (unsigned __int128)1 << (shift - 1);
        if (rest > half || (rest == half && (q & 1))) {
            if (++q == 0) { // carried out to 2^64
                q = std::uint64_t(1) << 63;
                ++shift;
            }
        }
    }
    significand = q;
    exponent += shift;
}

// The mantissa integer M, a whole number: exact while below 2^64, then significand × 2^exponent
// rounded at each multiplication by 10 and at each addition of a digit.
class Mantissa {
public:
    void Append(int digit) {
        if (overflow_)
            return;
        if (exponent_ == 0 && significand_ <= (UINT64_MAX - digit) / 10) {
            significand_ = significand_ * 10 + digit;
            return;
        }
        RoundTo64((unsigned __int128)significand_ * 10, significand_, exponent_);
        // A digit below half a unit in the last place leaves the value as it is.
        if (exponent_ < 5) {
            const long shift = exponent_;
            exponent_ = 0;
            RoundTo64(((unsigned __int128)significand_ << shift) + digit, significand_, exponent_);
        }
        // The largest real is (2^64 - 1) × 2^16320.
        if (exponent_ > 16320)
            overflow_ = true;
    }

    bool Overflow() const { return overflow_; }

    Real80 Value() const { return *Round(FromUnsigned(significand_), 1, exponent_); }

private:
    std::uint64_t significand_ = 0;
    long exponent_ = 0;
    bool overflow_ = false;
};

} // namespace

ReadOutcome ReadReal(std::string_view whole, char mark) {
    // A text ends at a NUL.
    const std::string_view text = whole.substr(0, std::min(whole.find('\0'), whole.size()));
    std::size_t at = 0;
    auto peek = [&]() -> char { return at < text.size() ? text[at] : '\0'; };
    auto atEnd = [&] { return at >= text.size(); };

    // 1. Blanks (code 32 only).
    while (!atEnd() && peek() == ' ')
        ++at;
    // 2. Sign.
    bool negative = false;
    if (!atEnd() && (peek() == '+' || peek() == '-')) {
        negative = peek() == '-';
        ++at;
    }
    // 3. Mantissa: digits, then optionally the mark and more digits; at least one character.
    Mantissa m;
    const std::size_t mantissaStart = at;
    long fractionDigits = 0;
    while (!atEnd() && IsDigit(peek()))
        m.Append(text[at++] - '0');
    if (!atEnd() && peek() == mark) {
        ++at;
        while (!atEnd() && IsDigit(peek())) {
            m.Append(text[at++] - '0');
            ++fractionDigits;
        }
    }
    if (at == mantissaStart)
        return Rejected(text);
    // 4. Exponent; its digits are read only while its value is below 500.
    long exponent = 0;
    if (!atEnd() && (peek() == 'E' || peek() == 'e')) {
        ++at;
        bool exponentNegative = false;
        if (!atEnd() && (peek() == '+' || peek() == '-')) {
            exponentNegative = peek() == '-';
            ++at;
        }
        while (!atEnd() && IsDigit(peek()) && exponent < 500)
            exponent = exponent * 10 + (text[at++] - '0');
        if (exponentNegative)
            exponent = -exponent;
    }
    // 5. Blanks. 6. The end.
    while (!atEnd() && peek() == ' ')
        ++at;
    if (!atEnd())
        return Rejected(text);

    if (m.Overflow())
        return Rejected(text);
    const long scale = exponent - fractionDigits;
    const Real80 mantissa = m.Value();
    std::optional<Real80> value = mantissa;
    if (!mantissa.IsZero() && scale != 0)
        value = Scale(mantissa, scale);
    if (!value)
        return Rejected(text);

    ReadOutcome outcome;
    outcome.accepted = true;
    outcome.bits = Encode(*value, negative);
    outcome.valueOpen = scale <= -5120;
    return outcome;
}

DecimalForm MakeDecimalForm(const Bits80& bits, int precision, std::int64_t decimals) {
    DecimalForm form;
    // 1. Precision within 2 to 18.
    const int p = std::clamp(precision, 2, 18);
    const int field = bits.signAndExponent & 0x7FFF;
    const bool negative = (bits.signAndExponent & 0x8000) != 0;
    // 2. Zero or subnormal (exponent field 0, pseudo-denormals included): no digits.
    if (field == 0)
        return form;
    // 3. Infinity or NaN. The encodings the unit does not support as operands (a clear integer
    // bit under a non-zero exponent field: unnormals, pseudo-zeros, pseudo-infinities and
    // pseudo-NaNs) are invalid operands to its arithmetic, which makes a NaN of them: so does
    // the decimal form.
    const bool integerBit = (bits.significand >> 63) != 0;
    if (field == 0x7FFF || !integerBit) {
        form.kind = field == 0x7FFF && integerBit && (bits.significand << 1) == 0
                        ? DecimalForm::Kind::Infinity
                        : DecimalForm::Kind::NaN;
        return form;
    }
    form.negative = negative;
    // 4. The decimal exponent E: 10^(E-1) <= |v| < 10^E.
    const Real80 v{FromUnsigned(bits.significand), long(field) - 16383 - 63};
    const mpq_class exact = v.Exact();
    long e = long((field - 16383) * 0.30102999566398) + 1;
    auto power = [](long k) {
        return k >= 0 ? mpq_class(PowerOfTen(k)) : mpq_class(1, PowerOfTen(-k));
    };
    while (exact < power(e - 1))
        --e;
    while (exact >= power(e))
        ++e;
    // N: |v| × 10^(18-E) scaled as in reading, then rounded to an integer, ties to even.
    const std::optional<Real80> scaled = Scale(v, 18 - e);
    if (!scaled)
        std::abort(); // cannot happen: the product is near 10^18
    const mpq_class q = scaled->Exact();
    mpz_class n, r;
    mpz_fdiv_qr(n.get_mpz_t(), r.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    const int half = cmp(r * 2, q.get_den());
    if (half > 0 || (half == 0 && mpz_odd_p(n.get_mpz_t())))
        ++n;
    if (n == PowerOfTen(18)) {
        n = PowerOfTen(17);
        ++e;
    }
    const std::string raw = n.get_str();
    if (raw.size() != 18)
        std::abort(); // the first raw digit is never 0
    // 5. Digits to retain.
    const std::int64_t limit = decimals == kNoLimit ? std::int64_t(p) : e + decimals;
    if (limit < 0) {
        form.exponent = 0;
        form.signOpen = negative;
        return form;
    }
    const int k = int(std::min<std::int64_t>(limit, p));
    form.exponent = e;
    std::string digits;
    if (k >= 18) {
        // 6. All 18.
        digits = raw;
    } else if (raw[k] >= '5') {
        // 7. Round half up, carrying leftwards.
        digits = raw.substr(0, k);
        int i = k - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i < 0) {
            digits.assign(1, '1'); // not = "1": the same false -Wrestrict at -O3
            ++form.exponent;
        } else {
            ++digits[i];
        }
    } else {
        digits = raw.substr(0, k);
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    form.digits = digits;
    // Nothing left is the value zero; step 7 keeps E all the same, so the fixed writer still
    // writes one "0" for each integer digit cut by negative decimals (40.3 to -2 gives "00").
    if (digits.empty())
        form.signOpen = negative;
    return form;
}

std::string WriteRealGeneral(const Bits80& bits, int precision, char mark) {
    const DecimalForm form = MakeDecimalForm(bits, precision, kNoLimit);
    if (form.kind == DecimalForm::Kind::Infinity)
        return "INF";
    if (form.kind == DecimalForm::Kind::NaN)
        return "NAN";
    if (form.digits.empty())
        return "0";
    const long p = std::clamp(precision, 2, 18);
    const long e = form.exponent;
    const long n = long(form.digits.size());
    std::string text = form.negative ? "-" : "";
    if (e > p || e < -3) {
        text += form.digits[0];
        if (n > 1)
            text += mark + form.digits.substr(1);
        text += "E";
        if (e - 1 < 0)
            text += "-";
        text += std::to_string(std::labs(e - 1));
    } else if (e > 0) {
        text += form.digits.substr(0, std::min(e, n));
        if (n < e)
            text += std::string(e - n, '0');
        if (n > e)
            text += mark + form.digits.substr(e);
    } else {
        text += "0";
        text += mark;
        text += std::string(-e, '0');
        text += form.digits;
    }
    return text;
}

std::string WriteRealFixed(const Bits80& bits, int precision, int decimals, char mark,
                           bool* signOpen) {
    // At most 18 decimals are written, and the value rounds half up at the last one written: the
    // form is limited to those 18.
    const DecimalForm form = MakeDecimalForm(bits, precision, std::min(decimals, 18));
    if (signOpen)
        *signOpen = form.signOpen;
    if (form.kind == DecimalForm::Kind::Infinity)
        return "INF";
    if (form.kind == DecimalForm::Kind::NaN)
        return "NAN";
    const long p = std::clamp(precision, 2, 18);
    const long e = form.exponent;
    if (e > p)
        return WriteRealGeneral(bits, precision, mark);
    const long n = long(form.digits.size());
    std::string text = form.negative ? "-" : "";
    if (e <= 0) {
        text += "0";
    } else {
        text += form.digits.substr(0, std::min(e, n));
        if (n < e)
            text += std::string(e - n, '0');
    }
    if (decimals > 0) {
        const long d = std::min(decimals, 18);
        text += mark;
        std::string after;
        if (e < 0)
            after += std::string(std::min(-e, d), '0');
        if (n > std::max(e, 0L))
            after += form.digits.substr(std::max(e, 0L));
        after.resize(d, '0');
        text += after;
    }
    // A negative value written as zero, whether by rounding or past the 18th decimal.
    if (signOpen && form.negative && text.find_first_of("123456789") == std::string::npos)
        *signOpen = true;
    return text;
}

} // namespace reference
