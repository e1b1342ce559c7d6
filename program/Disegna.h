// The command Disegna up to what it shows: the inputs read, the circuit solved and sampled, the
// phase rounded, and the texts of the two results. The front ends show them and draw the plot.
#pragma once

#include "base/Real.h"
#include "calc/CircuitState.h"

#include <string>

struct DisegnaResults {
    std::string amplitudeText; // Edit3
    std::string phaseText;     // Edit4
    std::string announcement;  // what a screen reader says
};

// SetCircuitConstants, L := ReadReal(lText), p := ReadReal(pText), SolveAndSample,
// RoundPhaseDegrees. A failure is thrown before anything is shown; `state` keeps what was
// assigned until then (L is stored before pText is read).
DisegnaResults RunDisegna(CircuitState& state, const std::string& lText, const std::string& pText);

// The same for an L and a p already read.
DisegnaResults RunDisegna(CircuitState& state, Real L, Real p);
