// What the writer targets share: the value to write, taken as raw bits (every encoding, unnormals
// and pseudo-denormals, -infinities and -NaNs included) or read from a short decimal text so
// that halves and near-halves come up; and the comparison of the decimal forms.
#pragma once

#include "FuzzBytes.h"
#include "NumTextReference.h"
#include "numtext/DecimalForm.h"
#include "numtext/NumText.h"

#include <cstdio>

// One byte picks the source: if it is odd, up to ten raw bytes become the value; if it is even,
// all remaining bytes are read as decimal text with '.' as the mark. Returns false only when
// ReadReal rejects that text, and the caller then skips the input.
inline bool TakeValue(FuzzBytes& bytes, Real& value) {
    if (bytes.Take<std::uint8_t>() & 1) {
        value = bytes.TakeRawReal();
        return true;
    }
    DecimalMark = '.';
    try {
        // Rest consumes every remaining byte, so nothing can be taken after a text value.
        value = ReadReal(bytes.Rest());
    } catch (const EConvertError&) {
        return false;
    }
    return true;
}

inline char TakeMark(FuzzBytes& bytes) {
    // An odd byte gives ','; an even byte, or a zero once the input runs out, gives '.'.
    return bytes.Take<std::uint8_t>() & 1 ? ',' : '.';
}

inline void CompareForms(Real value, int precision, std::int64_t decimals, bool general) {
    const numtext::DecimalForm form = numtext::MakeDecimalForm(value, precision, decimals);
    // For the general form, the reference gets kNoLimit instead of the decimals argument.
    const reference::DecimalForm expected =
        reference::MakeDecimalForm(reference::BitsOf(static_cast<long double>(value)), precision,
                                   general ? reference::kNoLimit : decimals);
    const std::string digits(form.digits, form.digits + form.count);
    using Kind = reference::DecimalForm::Kind;
    // Maps the program's kind onto the reference's enum so the two can be compared directly.
    const Kind kind = form.kind == numtext::DecimalForm::Kind::Infinity ? Kind::Infinity
                      : form.kind == numtext::DecimalForm::Kind::NaN    ? Kind::NaN
                                                                        : Kind::Finite;
    bool same = kind == expected.kind && digits == expected.digits;
    // Sign and exponent matter only when there are digits; for infinities, NaNs and empty forms
    // they go unchecked here.
    if (same && kind == Kind::Finite && !digits.empty())
        same = form.negative == expected.negative && form.exponent == expected.exponent;
    // With no digits, the form must be unsigned unless the reference reports the sign as open.
    if (same && kind == Kind::Finite && digits.empty() && !expected.signOpen)
        same = !form.negative;
    if (!same) {
        const auto bits = reference::BitsOf(static_cast<long double>(value));
        // Prints the value's raw bits so that a failing case can be reproduced.
        std::fprintf(stderr,
                     "value %04x:%016llx precision %d decimals %lld: program %d %s0.%s E%d, "
                     "reference %d %s0.%s E%ld\n",
                     bits.signAndExponent, (unsigned long long)bits.significand, precision,
                     (long long)decimals, int(kind), form.negative ? "-" : "", digits.c_str(),
                     int(form.exponent), int(expected.kind), expected.negative ? "-" : "",
                     expected.digits.c_str(), expected.exponent);
        Check(false, "decimal form");
    }
}

inline void CompareTexts(const std::string& program, const std::string& expected, Real value,
                         const char* what) {
    // An exact match is required; any difference aborts through Check with the label what.
    if (program != expected) {
        const auto bits = reference::BitsOf(static_cast<long double>(value));
        std::fprintf(stderr, "value %04x:%016llx: program \"%s\", reference \"%s\"\n",
                     bits.signAndExponent, (unsigned long long)bits.significand, program.c_str(),
                     expected.c_str());
        Check(false, what);
    }
}
