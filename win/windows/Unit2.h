// The graph window: a caption, the desktop's highlight color, one "Ritorna" button, and the
// surface the plot of the current is drawn on.
#pragma once

#include "plot/Surface.h"
#include "win/windows/Form.h"

#include <string>

class TForm2 : public TForm {
public:
    // Created hidden, owned by the application window.
    explicit TForm2(Program& program);

    HWND Button1;

    // The surface the plot is drawn on, and the part of the window that shows it: its size in
    // device pixels and the device pixels to a designed one.
    Surface& PlotSurface() { return surface; }
    PlotArea PlotAreaOnScreen() const;
    // Shows the surface's pixels as they are now.
    void RepaintPlot();
    // What the plot shows, in words, for screen readers; empty when nothing is drawn.
    void DescribePlot(const std::wstring& description);

    void Button1Click(HWND Sender);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Command(int id, int notification) override;
    void Close() override;
    void PaintClient(HDC dc) override;

private:
    void OnSysCommand(HWND, UINT command, int x, int y);

    // The plot's pixels, in device pixels, kept so that a repaint shows them again while the
    // window is shown; transparent where nothing was drawn, so the background shows there.
    Surface surface;
};

extern TForm2* Form2;
