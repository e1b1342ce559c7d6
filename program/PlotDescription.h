// The plot told in words, for a screen reader: what a sighted student sees in the graph window.
#pragma once

#include "calc/CircuitState.h"

#include <string>

enum class PlotOutcome {
    Complete,   // the drawing ran to its end
    Interrupted // a failure stopped it part-way; what was drawn before stays
};

// Below this many sample steps per period the red line no longer shows the sine: a polyline with
// k steps per period can miss the crests by 1 - cos(π/k) of the amplitude (under 5 % from 10
// steps, 13 % at 6, 29 % at 4), and from 2 steps down the number of waves drawn is wrong
// altogether (aliasing). Between those, the line is a zigzag whose look depends on how the
// samples happen to fall, not the current's shape.
inline constexpr int kMinStepsPerPeriod = 10;

// Italian, UTF-8, numbers written with DecimalMark. Never fails: any state gives a text. For the
// state of a completed Disegna with L = 1 and p = 8: "Corrente i(t) per t da 0 a 6.28:
// sinusoide centrata sull'asse dei tempi, 8 periodi, ampiezza 10.00, ritardo di fase 0 gradi."
std::string DescribePlot(const CircuitState& s, PlotOutcome outcome);
