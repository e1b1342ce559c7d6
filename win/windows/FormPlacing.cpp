// The controls' places and sizes: the design's, scaled, less the scroll position; a label sizes
// itself to its caption.
#include "win/windows/Form.h"

#include "win/desktop/WideText.h"

#include <string>

// All moves are deferred and then applied together by EndDeferWindowPos. Each control goes to its
// designed left and top, scaled, minus the scroll offset.
void TForm::PlaceControls() {
    HDWP positions = BeginDeferWindowPos(static_cast<int>(items.size()));
    for (const Item& item : items) {
        const design::Control& control = *item.design;
        int width = Scaled(control.width);
        int height = Scaled(control.height);
        // A label ignores its designed size: its width is the caption's width in its font, and its
        // height is the font's line height. CreateFonts must therefore run first for labels to get
        // the right size.
        if (control.kind == design::ControlKind::Label) {
            HDC dc = GetDC(item.handle);
            // The label's own font is selected so the measurement matches what PaintLabel draws.
            HGDIOBJ old = SelectObject(dc, item.font);
            const std::wstring caption = TextOf(item.handle);
            SIZE extent = {};
            GetTextExtentPoint32W(dc, caption.c_str(), int(caption.size()), &extent);
            TEXTMETRICW metrics = {};
            GetTextMetricsW(dc, &metrics);
            SelectObject(dc, old);
            ReleaseDC(item.handle, dc);
            width = extent.cx;
            height = metrics.tmHeight;
        }
        positions = DeferWindowPos(positions, item.handle, nullptr, Scaled(control.left) - scrollX,
                                   Scaled(control.top) - scrollY, width, height,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
    EndDeferWindowPos(positions);
    // The whole form is invalidated and its background erased, because the controls have moved.
    InvalidateRect(handle, nullptr, TRUE);
}

int TForm::ClientWidth() const {
    RECT client;
    GetClientRect(handle, &client);
    // This turns the client width back into designed units of 96 per inch. For example, 1200 px at
    // 144 dpi gives 800.
    return MulDiv(client.right, 96, dpi);
}

int TForm::ClientHeight() const {
    RECT client;
    GetClientRect(handle, &client);
    return MulDiv(client.bottom, 96, dpi);
}
