#include "plot/PlotDrawing.h"

#include "plot/PlotColors.h"
#include "plot/ToPixel.h"

void DrawPlot(Surface& surface, std::int32_t W, std::int32_t H, const CircuitState& state) {
    const std::int32_t right = W - 60, bottom = H - 40;
    const std::int32_t left = 100, top = 40;

    // The frame lies 2 pixels outside the box on the left and top and 1 on the right and
    // bottom; the white fill erases whatever an earlier plot drew inside it.
    surface.SetBrushColor(clWhite);
    surface.SetPenColor(clBlue);
    surface.Rectangle(left - 2, top - 2, right + 2, bottom + 2);

    surface.SetPenColor(clNavy);
    if (!(state.Tmin > 0 || state.Tmax < 0)) {
        const std::int32_t x0 = ToPixel(left, right, state.Tmin, state.Tmax, 0);
        surface.MoveTo(x0, top);
        surface.LineTo(x0, bottom);
    }
    // Attempted even when Ymin = Ymax = 0, which makes the mapping divide 0 by 0.
    if (!(state.Ymin > 0 || state.Ymax < 0)) {
        const std::int32_t y0 = ToPixel(bottom, top, state.Ymin, state.Ymax, 0);
        surface.MoveTo(left, y0);
        surface.LineTo(right, y0);
    }

    surface.SetPenColor(clRed);
    if (state.Ymax > state.Ymin) {
        for (int i = 0; i < kSampleCount; ++i) {
            const std::int32_t x = ToPixel(left, right, state.Tmin, state.Tmax, state.T[i]);
            const std::int32_t y = ToPixel(bottom, top, state.Ymin, state.Ymax, state.Y[i]);
            if (i == 0)
                surface.MoveTo(x, y);
            else
                surface.LineTo(x, y);
        }
    }
}
