// The texts the main window shows as its results, apart from any widget.
#pragma once

#include "base/Real.h"

#include <string>

// The amplitude |Ymax| in fixed format, six significant digits: two decimals, or three below
// the stored 0.01 so that a small amplitude still shows a digit.
std::string AmplitudeText(Real Ymax);

// The phase delay in degrees in general format, fifteen significant digits.
std::string PhaseText(Real PhiDeg);
