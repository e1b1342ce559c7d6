// The mouse cursor over each control, as the design names it; the window class's arrow elsewhere.
#include "win/windows/Form.h"

#include "win/desktop/Cursors.h"

#include "win/desktop/MessageCrackers.h"

BOOL TForm::OnSetCursor(HWND, HWND over, UINT hitTest, UINT mouseMessage) {
    if (over != handle && hitTest == HTCLIENT) {
        if (HCURSOR cursor = CursorOver(over)) {
            SetCursor(cursor);
            return TRUE;
        }
    }
    return FORWARD_WM_SETCURSOR(handle, over, hitTest, mouseMessage, DefWindowProcW);
}

HCURSOR TForm::CursorOver(HWND control) const {
    const Item* item = ItemOf(control);
    return item ? CursorFor(item->design->cursor) : nullptr;
}
