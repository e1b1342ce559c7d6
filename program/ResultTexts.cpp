/*
 * Builds the result boxes' texts and joins them into the spoken announcement.
 */
#include "program/ResultTexts.h"

#include "calc/Circuit.h"
#include "numtext/NumText.h"

std::string AmplitudeText(Real Ymax) {
    const Real amplitude = Abs(Ymax);
    // Abs comes first, so a negative Ymax gets the same decimals as its magnitude.
    const int decimals = amplitude < kHundredth ? 3 : 2;
    return WriteRealFixed(amplitude, 6, decimals);
}

std::string PhaseText(Real PhiDeg) {
    return WriteRealGeneral(PhiDeg, 15);
}

std::string ResultsAnnouncement(const CircuitState& s) {
    return "Ampiezza " + AmplitudeText(s.Ymax) + ", ritardo di fase " + PhaseText(s.PhiDeg) +
           " gradi";
}
