// The graph window: a caption, the desktop's highlight color, one "Ritorna" button, and the
// surface the plot of the current is drawn on.
#pragma once

#include "calc/CircuitState.h"
#include "plot/Surface.h"
#include "win/Form.h"

#include <cstdint>

class TForm2 : public TForm {
public:
    // Created hidden, owned by the application window.
    TForm2();

    HWND Button1;

    // Makes the window visible and brings it to the front, even when it is visible already.
    void ShowAndBringToFront();

    // Draws the plot of `state` on the window's surface, sized by the main window's client
    // width W and height H, and shows it. Whatever was drawn before a failure stays and shows.
    void DrawPlotOnSurface(std::int32_t W, std::int32_t H, const CircuitState& state);

    void Button1Click(HWND Sender);

protected:
    ControlStyle StyleOf(const ControlLayout& control) const override;
    SchemeColor Background() const override { return clHighlight; }
    bool TracksHorizontalThumb() const override { return false; }
    void Command(int id, int notification) override;
    void Close() override;
    void PaintClient(HDC dc) override;

private:
    // Back to the background: a hidden window keeps no plot.
    void ClearPlot();

    // The plot's pixels, in device pixels, kept so that a repaint shows them again while the
    // window is shown; transparent where nothing was drawn, so the background shows there.
    Surface surface;
};

extern TForm2* Form2;
