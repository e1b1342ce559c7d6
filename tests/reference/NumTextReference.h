// Number text conversion modelled step by step with exact rationals, as an independent check on
// numtext/: reading a real, the decimal form, and the general and fixed writers.
#pragma once

#include "Real80.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace reference {

struct ReadOutcome {
    bool accepted = false;
    Bits80 bits;         // when accepted
    std::string message; // when rejected
    // The scale is -5120 or below: the three factors cannot express it and the value read is
    // the implementation's choice.
    bool valueOpen = false;
};

ReadOutcome ReadReal(std::string_view text, char mark);

struct DecimalForm {
    enum class Kind { Finite, Infinity, NaN };
    Kind kind = Kind::Finite;
    bool negative = false;
    long exponent = 0;
    std::string digits; // d1…dn; empty is zero
    // Rounded away to no digits, from a value that is negative: whether the text keeps the "-"
    // is the implementation's choice, and so are the sign and exponent of such a form.
    bool signOpen = false;
};

// decimals < 0 … any limit; noLimit for the general writer.
inline constexpr std::int64_t kNoLimit = INT64_MAX;
DecimalForm MakeDecimalForm(const Bits80& value, int precision, std::int64_t decimals);

std::string WriteRealGeneral(const Bits80& value, int precision, char mark);

// signOpen is set when the text's "-" is the implementation's choice.
std::string WriteRealFixed(const Bits80& value, int precision, int decimals, char mark,
                           bool* signOpen = nullptr);

} // namespace reference
