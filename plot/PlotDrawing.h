// The plot of the sampled current: a white box with a blue frame, navy axes at time zero and
// current zero, and the current as a red polyline through the samples.
#pragma once

#include "calc/CircuitState.h"
#include "plot/Surface.h"

#include <cstdint>

// Draws the plot for a main window whose client area is W × H. A failure (EInvalidOp from the
// mapping) ends the drawing; what was drawn before it stays on the surface.
void DrawPlot(Surface& surface, std::int32_t W, std::int32_t H, const CircuitState& state);
