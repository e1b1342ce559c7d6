// What the form paints itself: its background, what lies under the controls, the labels, the
// text boxes' colors; all again when the desktop's colors change.
#include "win/windows/Form.h"

#include "win/desktop/SchemeColor.h"
#include "win/desktop/WideText.h"

#include "win/desktop/MessageCrackers.h"

#include <string>

BOOL TForm::OnEraseBkgnd(HWND, HDC dc) {
    RECT client;
    GetClientRect(handle, &client);
    SetDCBrushColor(dc, ColorOf(design.background));
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    return TRUE;
}

void TForm::OnPaint(HWND) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle, &paint);
    PaintClient(dc);
    EndPaint(handle, &paint);
}

// A label fills its rectangle with its background and draws its caption on one line, where no
// control created after it lies over it.
void TForm::PaintLabel(HWND labelHandle) {
    const Item* found = ItemOf(labelHandle);
    if (!found)
        return;
    const Item& label = *found;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(label.handle, &paint);
    bool later = false;
    for (const Item& item : items) {
        if (item.handle == label.handle) {
            later = true;
            continue;
        }
        if (!later || !IsWindowVisible(item.handle))
            continue;
        RECT over;
        GetWindowRect(item.handle, &over);
        MapWindowPoints(nullptr, label.handle, reinterpret_cast<POINT*>(&over), 2);
        ExcludeClipRect(dc, over.left, over.top, over.right, over.bottom);
    }
    RECT bounds;
    GetClientRect(label.handle, &bounds);
    HGDIOBJ old = SelectObject(dc, label.font);
    SetBkColor(dc, ColorOf(label.design->background));
    SetTextColor(dc, ColorOf(label.design->text));
    const std::wstring caption = TextOf(label.handle);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &bounds, caption.c_str(), UINT(caption.size()), nullptr);
    SelectObject(dc, old);
    EndPaint(label.handle, &paint);
}

HBRUSH TForm::OnCtlColorEdit(HWND, HDC dc, HWND edit, int) {
    const Item* item = ItemOf(edit);
    if (!item)
        return FORWARD_WM_CTLCOLOREDIT(handle, dc, edit, DefWindowProcW);
    SetTextColor(dc, ColorOf(item->design->text));
    SetBkColor(dc, ColorOf(item->design->background));
    SetDCBrushColor(dc, ColorOf(item->design->background));
    return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

void TForm::OnSysColorChange(HWND) {
    InvalidateRect(handle, nullptr, TRUE);
    for (const Item& item : items)
        InvalidateRect(item.handle, nullptr, TRUE);
    FORWARD_WM_SYSCOLORCHANGE(handle, DefWindowProcW);
}
