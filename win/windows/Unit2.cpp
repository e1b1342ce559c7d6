/*
 * Builds the graph window from the kForm2 design under the application window, without showing it,
 * finds its one button and gives the window an accessible name. The program draws into surface.
 * PlotAreaOnScreen gives the client size and scale, RepaintPlot shows the result at once, and
 * PaintClient copies the surface's pixels over the designed background. A Button1 click calls
 * Ritorna. Close and minimize are passed to the program, and the program decides what they do.
 */
#include "win/windows/Unit2.h"

#include "program/ProgramTexts.h"
#include "resources/DesignedWindows.h"
#include "win/controls/Accessibility.h"
#include "win/desktop/ApplicationWindow.h"
#include "win/desktop/SchemeColor.h"
#include "win/desktop/WideText.h"

#include "win/desktop/MessageCrackers.h"

#include <vector>

TForm2* Form2 = nullptr;

TForm2::TForm2(Program& theProgram) : TForm(theProgram, ProgramWindow::Graph, design::kForm2) {
    Create(ApplicationWindow());
    Button1 = Control(Form2_Button1);
    SetAccessibleName(Handle(), Wide(kPlotAccessibleName));
}

void TForm2::Command(int id, int notification) {
    if (id == Form2_Button1 && notification == BN_CLICKED)
        Button1Click(Button1);
}

PlotArea TForm2::PlotAreaOnScreen() const {
    RECT client;
    GetClientRect(Handle(), &client);
    // The third value is device pixels per designed pixel. For example, 144 dpi gives 1.5.
    return {client.right, client.bottom, Dpi() / 96.0};
}

void TForm2::RepaintPlot() {
    // No background erase is asked for. UpdateWindow paints at once instead of waiting for the
    // message loop.
    InvalidateRect(Handle(), nullptr, FALSE);
    UpdateWindow(Handle());
}

void TForm2::DescribePlot(const std::wstring& description) {
    SetAccessibleDescription(Handle(), description);
}

void TForm2::PaintClient(HDC dc) {
    // With an empty surface, nothing is painted over the client area.
    if (surface.Width() <= 0 || surface.Height() <= 0)
        return;
    // The surface's pixels over the background, which shows where nothing was drawn.
    const COLORREF background = ColorOf(design.background);
    // A COLORREF holds 0x00BBGGRR. Here it becomes 0x00RRGGBB, which a 32-bit BI_RGB bitmap reads
    // as blue, green, red bytes.
    const Color backgroundPixel = (Color(GetRValue(background)) << 16) |
                                  (Color(GetGValue(background)) << 8) | GetBValue(background);
    // The pixels are copied, so the surface itself keeps its alpha values.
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
    // The pixels are drawn one to one at the client origin, and rows or columns beyond the client
    // area are clipped.
    SetDIBitsToDevice(dc, 0, 0, DWORD(surface.Width()), DWORD(surface.Height()), 0, 0, 0,
                      UINT(surface.Height()), pixels.data(), &info, DIB_RGB_COLORS);
}

void TForm2::Button1Click(HWND) {
    program.Ritorna();
}

void TForm2::Close() {
    // Closing only hides the window, and a hidden window keeps no plot.
    program.GraphWindowClosed();
}

LRESULT TForm2::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        HANDLE_MSG(Handle(), WM_SYSCOMMAND, OnSysCommand);
    default:
        return TForm::HandleMessage(message, wParam, lParam);
    }
}

void TForm2::OnSysCommand(HWND, UINT command, int x, int y) {
    // A window manager may minimize the program's windows together, and Wine hands on each
    // window's minimize apart, in any order: the program decides which to let through.
    if ((command & 0xFFF0) == SC_MINIMIZE && !program.GraphWindowMinimizing())
        return;
    FORWARD_WM_SYSCOMMAND(Handle(), command, x, y, DefWindowProcW);
}
