// The two results as the main window shows them: the amplitude box and the phase box. The plot's
// description and the spoken announcement of the results repeat these texts exactly.
#pragma once

#include "base/Real.h"
#include "calc/CircuitState.h"

#include <string>

// |Ymax| in fixed format, precision 6: 3 decimals below the stored 0.01, else 2.
std::string AmplitudeText(Real Ymax);

// PhiDeg in general format with 15 significant digits.
std::string PhaseText(Real PhiDeg);

// What a screen reader says when Disegna shows the results (Italian, UTF-8), for example
// "Ampiezza 10.00, ritardo di fase 0 gradi".
std::string ResultsAnnouncement(const CircuitState& s);
