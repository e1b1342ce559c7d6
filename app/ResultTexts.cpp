/*
 * Formats the main window's two results through the NumText writers.
 */
#include "app/ResultTexts.h"

#include "calc/Circuit.h"
#include "numtext/NumText.h"

#include <cmath>

std::string AmplitudeText(Real Ymax) {
    // The sign is dropped; kHundredth chooses three decimals below it.
    const Real amplitude = std::fabs(Ymax);
    return WriteRealFixed(amplitude, 6, amplitude < kHundredth ? 3 : 2);
}

std::string PhaseText(Real PhiDeg) {
    return WriteRealGeneral(PhiDeg, 15);
}
