// Reals to and from text. These are the program's only conversions between the two: the C
// library's own conversions follow the user's locale once the application object exists, so
// nothing here uses them, and the only decimal mark is DecimalMark.
#pragma once

#include "base/Failures.h"
#include "base/Real.h"

#include <string>

// The decimal mark of every conversion, both ways. '.' until LoadDecimalMark finds another.
extern char DecimalMark;

// Takes the decimal mark from the numeric locale the environment gives the program; on Windows,
// from the system default locale's decimal symbol.
void LoadDecimalMark();

// Reads a real typed by the user (UTF-8). Raises EConvertError for an invalid text. Never raises
// a floating-point fault, and leaves the caller's floating-point mode and flags as it found them.
Real ReadReal(const std::string& text);

// Writes value rounded to precision significant digits (2 to 18), plain or scientific, without
// trailing zeros.
std::string WriteRealGeneral(Real value, int precision);

// Writes value with exactly decimals digits after the mark, rounded to at most precision
// significant digits; scientific when the rounded value has more than precision integer digits.
std::string WriteRealFixed(Real value, int precision, int decimals);
