// The window's activation: where the focus goes when the window is activated and deactivated,
// what the program is told, and bringing the window to the front.
#include "win/windows/Form.h"

#include "win/desktop/MessageCrackers.h"

void TForm::OnActivate(HWND, UINT state, HWND other, BOOL minimized) {
    if (state == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && GetParent(focus) == handle)
            savedFocus = focus;
        if (!other)
            PostMessageW(handle, kLostToOutside, 0, 0);
        return;
    }
    PostMessageW(handle, kActivated, 0, 0);
    if (minimized) {
        FORWARD_WM_ACTIVATE(handle, state, other, minimized, DefWindowProcW);
        return;
    }
    if (savedFocus && IsWindowVisible(savedFocus) && IsWindowEnabled(savedFocus)) {
        // The window comes back with the focus where the user left it, selection included.
        GiveFocusBack(savedFocus);
    } else {
        SetFocus(handle);
        MoveFocus(+1);
    }
}

void TForm::BringToFront() {
    ShowWindow(handle, IsIconic(handle) ? SW_RESTORE : SW_SHOW);
    SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(handle);
    SetActiveWindow(handle);
}
