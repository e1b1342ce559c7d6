// Scroll bars that appear when the client area is smaller than the controls' extent, and what the
// bars, their arrows, thumbs and the mouse wheel do.
#include "win/windows/Form.h"

#include "win/desktop/MessageCrackers.h"

#include <algorithm>

void TForm::OnSize(HWND, UINT state, int width, int height) {
    if (state != SIZE_MINIMIZED) // a minimized window has no client area to scroll
        UpdateScrollBars();
    FORWARD_WM_SIZE(handle, state, width, height, DefWindowProcW);
}

void TForm::UpdateScrollBars() {
    // The flag stops reentry, because showing or hiding a bar resizes the client area and sends
    // WM_SIZE back here. A null handle means there is no window yet.
    if (updatingScrollBars || !handle)
        return;
    updatingScrollBars = true;
    int extentWidth = 0, extentHeight = 0;
    // The extent is the farthest right and bottom edge of any control, in device pixels. The
    // scroll offset is added back to get unscrolled coordinates.
    for (const Item& item : items) {
        RECT bounds;
        GetWindowRect(item.handle, &bounds);
        MapWindowPoints(nullptr, handle, reinterpret_cast<POINT*>(&bounds), 2);
        extentWidth = std::max<int>(extentWidth, bounds.right + scrollX);
        extentHeight = std::max<int>(extentHeight, bounds.bottom + scrollY);
    }
    // The first pass may show a horizontal bar, which shortens the client area and can call for a
    // vertical bar, which narrows it in turn. The second pass reads the client area again after
    // that.
    for (int pass = 0; pass < 2; ++pass) { // a bar shown takes room from the other direction
        RECT client;
        GetClientRect(handle, &client);
        SCROLLINFO horizontal = {
            sizeof horizontal, SIF_RANGE | SIF_PAGE, 0, extentWidth - 1, UINT(client.right), 0, 0};
        SetScrollInfo(handle, SB_HORZ, &horizontal, TRUE);
        SCROLLINFO vertical = {
            sizeof vertical, SIF_RANGE | SIF_PAGE, 0, extentHeight - 1, UINT(client.bottom), 0, 0};
        SetScrollInfo(handle, SB_VERT, &vertical, TRUE);
    }
    // The system clamps the position when the range or page changes, for example when the window
    // grows near the end. The clamped position is read back, and the controls are moved if it
    // changed.
    SCROLLINFO info = {sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(handle, SB_HORZ, &info);
    const int x = info.nPos;
    GetScrollInfo(handle, SB_VERT, &info);
    const int y = info.nPos;
    if (x != scrollX || y != scrollY) {
        scrollX = x;
        scrollY = y;
        PlaceControls();
    }
    updatingScrollBars = false;
}

void TForm::OnHScroll(HWND, HWND, UINT request, int) {
    Scroll(SB_HORZ, request);
}

void TForm::OnVScroll(HWND, HWND, UINT request, int) {
    Scroll(SB_VERT, request);
}

void TForm::OnMouseWheel(HWND, int, int, int delta, UINT) {
    // Three arrow clicks a notch, as the desktop's wheel usually scrolls.
    for (int notch = delta / WHEEL_DELTA * 3; notch != 0; notch += notch > 0 ? -1 : 1)
        Scroll(SB_VERT, notch > 0 ? SB_LINEUP : SB_LINEDOWN);
}

// A line is the design's step, scaled, and a page is the bar's page size. Every request except the
// ones left out ends by placing the controls again.
void TForm::Scroll(int bar, UINT request) {
    SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(handle, bar, &info);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP:
        position -= Scaled(design.scrolling.step);
        break;
    case SB_LINEDOWN:
        position += Scaled(design.scrolling.step);
        break;
    case SB_PAGEUP:
        position -= int(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += int(info.nPage);
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    // Without tracking, dragging the thumb moves nothing until SB_THUMBPOSITION arrives at
    // release.
    case SB_THUMBTRACK:
        if (bar == SB_HORZ ? design.scrolling.horizontalTracking
                           : design.scrolling.verticalTracking)
            position = info.nTrackPos;
        break;
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    // Other requests, such as SB_ENDSCROLL, change nothing.
    default:
        return;
    }
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(handle, bar, &info, TRUE);
    GetScrollInfo(handle, bar, &info); // clamped to the range
    (bar == SB_HORZ ? scrollX : scrollY) = info.nPos;
    PlaceControls();
}
