#include "win/Unit2.h"

#include "plot/PlotDescription.h"
#include "plot/PlotDrawing.h"
#include "win/Accessibility.h"
#include "win/ApplicationWindow.h"
#include "win/ControlIds.h"
#include "win/FailureReport.h"
#include "win/FormLayouts.h"
#include "win/WideText.h"

#include <vector>

TForm2* Form2 = nullptr;

TForm2::TForm2() : TForm(kForm2Layout) {
    Create(ApplicationWindow());
    Button1 = Control(Form2_Button1);
    SetAccessibleName(Handle(), L"Grafico della corrente");
}

ControlStyle TForm2::StyleOf(const ControlLayout&) const {
    return {19, true, false, clBlackText, clHighlight};
}

void TForm2::Command(int id, int notification) {
    if (id == Form2_Button1 && notification == BN_CLICKED)
        Guarded([this] { Button1Click(Button1); });
}

void TForm2::ShowAndBringToFront() {
    BringToFront();
}

void TForm2::DrawPlotOnSurface(std::int32_t W, std::int32_t H, const CircuitState& state) {
    // Shown whether the drawing completes or fails part-way.
    struct ShowOnExit {
        HWND window;
        ~ShowOnExit() {
            InvalidateRect(window, nullptr, FALSE);
            UpdateWindow(window);
        }
    } show{Handle()};
    RECT client;
    GetClientRect(Handle(), &client);
    // Drawn in device pixels, so a fractional scale gives crisp lines of one width.
    surface.SetScale(Dpi() / 96.0);
    surface.Resize(client.right, client.bottom);
    // Told as incomplete until the drawing has run to its end.
    SetAccessibleDescription(Handle(), Wide(DescribePlot(state, PlotOutcome::Interrupted)));
    DrawPlot(surface, W, H, state);
    SetAccessibleDescription(Handle(), Wide(DescribePlot(state, PlotOutcome::Complete)));
}

void TForm2::PaintClient(HDC dc) {
    if (surface.Width() <= 0 || surface.Height() <= 0)
        return;
    // The surface's pixels over the background, which shows where nothing was drawn.
    const COLORREF background = clHighlight.Resolve();
    const Color backgroundPixel = (Color(GetRValue(background)) << 16) |
                                  (Color(GetGValue(background)) << 8) | GetBValue(background);
    std::vector<Color> pixels(surface.Bits(),
                              surface.Bits() + std::size_t(surface.Width()) * surface.Height());
    for (Color& pixel : pixels)
        pixel = (pixel >> 24) == 0 ? backgroundPixel : (pixel & 0x00FFFFFF);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = surface.Width();
    info.bmiHeader.biHeight = -surface.Height(); // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, DWORD(surface.Width()), DWORD(surface.Height()), 0, 0, 0,
                      UINT(surface.Height()), pixels.data(), &info, DIB_RGB_COLORS);
}

void TForm2::Button1Click(HWND) {
    ClearPlot();
    ShowWindow(Handle(), SW_HIDE);
    // The main window, the first one created.
    TForm::All().front()->BringToFront();
}

void TForm2::Close() {
    // Closing only hides the window, and a hidden window keeps no plot.
    ClearPlot();
    ShowWindow(Handle(), SW_HIDE);
}

void TForm2::ClearPlot() {
    surface.Clear();
    InvalidateRect(Handle(), nullptr, TRUE);
    SetAccessibleDescription(Handle(), std::wstring()); // nothing shown, nothing told
}
