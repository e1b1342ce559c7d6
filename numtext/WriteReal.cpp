#include "numtext/NumText.h"

#include "numtext/DecimalForm.h"

#include <algorithm>
#include <cstring>

using numtext::DecimalForm;

namespace {

// Longest text: sign, 18 integer digits, mark, 18 decimals; or a scientific form. Digits and
// zeros are stored 18 at a time, whatever the count, so the buffer has that much to spare.
constexpr int kTextCapacity = 40 + numtext::kMaxDigits;

class TextBuilder {
public:
    void Put(char c) { text_[length_++] = c; }
    // Up to 18 digits from a form's digit array.
    void Put(const char* digits, int count) {
        std::memcpy(text_ + length_, digits, numtext::kMaxDigits);
        length_ += count;
    }
    // Up to 18 zeros; none for a count of zero or less.
    void PutZeros(int count) {
        std::memset(text_ + length_, '0', numtext::kMaxDigits);
        length_ += std::max(count, 0);
    }
    void PutInteger(int value) {
        char reversed[8];
        int count = 0;
        do {
            reversed[count++] = char('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count > 0)
            Put(reversed[--count]);
    }
    int Length() const { return length_; }
    std::string Text() const { return std::string(text_, length_); }

private:
    char text_[kTextCapacity];
    int length_ = 0;
};

const char* MarkerText(const DecimalForm& form) {
    return form.kind == DecimalForm::Kind::Infinity ? "INF" : "NAN";
}

std::string GeneralText(const DecimalForm& form, int precision) {
    if (form.kind != DecimalForm::Kind::Finite)
        return MarkerText(form);
    if (form.count == 0)
        return "0";
    TextBuilder text;
    if (form.negative)
        text.Put('-');
    const int n = form.count, e = form.exponent;
    if (e > numtext::ClampPrecision(precision) || e < -3) {
        text.Put(form.digits[0]);
        if (n > 1) {
            text.Put(DecimalMark);
            text.Put(form.digits + 1, n - 1);
        }
        text.Put('E');
        if (e - 1 < 0)
            text.Put('-');
        text.PutInteger(e - 1 < 0 ? 1 - e : e - 1);
    } else if (e > 0) {
        text.Put(form.digits, std::min(n, e));
        text.PutZeros(e - n);
        if (n > e) {
            text.Put(DecimalMark);
            text.Put(form.digits + e, n - e);
        }
    } else {
        text.Put('0');
        text.Put(DecimalMark);
        text.PutZeros(-e);
        text.Put(form.digits, n);
    }
    return text.Text();
}

} // namespace

std::string WriteRealGeneral(Real value, int precision) {
    return GeneralText(numtext::MakeDecimalForm(value, precision, numtext::kNoDecimalsLimit),
                       precision);
}

std::string WriteRealFixed(Real value, int precision, int decimals) {
    // At most 18 decimals, for the rounding as for the text, so exactly that many follow the mark.
    decimals = std::min(decimals, numtext::kMaxDigits);
    const DecimalForm form = numtext::MakeDecimalForm(value, precision, decimals);
    if (form.kind != DecimalForm::Kind::Finite)
        return MarkerText(form);
    if (form.exponent > numtext::ClampPrecision(precision))
        return WriteRealGeneral(value, precision);

    TextBuilder text;
    if (form.negative)
        text.Put('-');
    const int n = form.count, e = form.exponent;
    if (e <= 0) {
        text.Put('0');
    } else {
        text.Put(form.digits, std::min(n, e));
        text.PutZeros(e - n);
    }
    if (decimals > 0) {
        text.Put(DecimalMark);
        const int start = text.Length();
        if (e < 0)
            text.PutZeros(std::min(-e, decimals));
        if (n > std::max(e, 0))
            text.Put(form.digits + std::max(e, 0), n - std::max(e, 0));
        text.PutZeros(decimals - (text.Length() - start));
    }
    return text.Text();
}
