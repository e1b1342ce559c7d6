/*
 * Three subclass procedures, each reading the ControlOwner from its reference data. Labels leave
 * erasing and painting to the owner. Boxes select all their text only when entered by keyboard,
 * swallow Enter, and paste only the clipboard's first line. Buttons turn unmodified arrow keys
 * into focus moves and Enter into a click. Every message they do not take goes on to
 * DefSubclassProc.
 */
#include "win/controls/ControlProcedures.h"

#include "win/controls/ControlOwner.h"

#include <algorithm>
#include <string>

namespace {

// The clipboard's text, cut at its first line break: a box holds one line.
std::wstring FirstLineOfClipboard(HWND owner) {
    std::wstring text;
    // Returns empty text when the clipboard cannot be opened or holds no Unicode text.
    if (!OpenClipboard(owner))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* locked = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The text is copied while the memory is locked, because the pointer is valid only
            // until GlobalUnlock.
            text = locked;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    // find_first_of gives npos when there is no break, and the min then keeps the whole text. For
    // "12\r\n34" it gives 2, so the text is cut to "12".
    text.resize(std::min(text.size(), text.find_first_of(L"\r\n")));
    return text;
}

} // namespace

LRESULT CALLBACK LabelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR data) {
    auto* form = reinterpret_cast<ControlOwner*>(data);
    switch (message) {
    case WM_ERASEBKGND:
        // Reporting the background as erased keeps the default erase from painting over the label
        // before PaintLabel paints it.
        return 1;
    case WM_PAINT:
        form->PaintLabel(label);
        return 0;
    default:
        break;
    }
    return DefSubclassProc(label, message, wParam, lParam);
}

LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR data) {
    auto* form = reinterpret_cast<ControlOwner*>(data);
    switch (message) {
    case WM_LBUTTONDOWN:
        if (GetFocus() != edit) {
            // Entered by a click: the click places the caret, nothing is selected.
            form->enteringWithoutSelection = true;
            // The flag covers only the default handling, during which the click gives the box the
            // focus and its WM_SETFOCUS arrives.
            const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
            form->enteringWithoutSelection = false;
            return result;
        }
        break;
    case WM_SETFOCUS: {
        const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
        if (!form->enteringWithoutSelection)
            SendMessageW(edit, EM_SETSEL, 0, -1);
        return result;
    }
    case WM_CHAR:
        // Enter presses nothing: no button is the default one.
        if (wParam == L'\r' || wParam == L'\n')
            return 0;
        break;
    case WM_PASTE:
        // TRUE lets the replacement be undone. The temporary string lives to the end of the
        // statement, so its pointer stays valid through the synchronous send.
        SendMessageW(edit, EM_REPLACESEL, TRUE,
                     reinterpret_cast<LPARAM>(FirstLineOfClipboard(edit).c_str()));
        return 0;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR data) {
    auto* form = reinterpret_cast<ControlOwner*>(data);
    // GetKeyState is negative while a key is down, so this holds only when none of Ctrl, Alt and
    // Shift is held.
    const bool plainKey =
        GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0;
    switch (message) {
    case WM_KEYDOWN:
        if (!plainKey)
            break;
        switch (wParam) {
        case VK_RIGHT:
        case VK_DOWN:
            form->MoveFocus(+1);
            return 0;
        case VK_LEFT:
        case VK_UP:
            form->MoveFocus(-1);
            return 0;
        case VK_RETURN:
            // Enter presses the focused button, as Space does.
            SendMessageW(GetParent(button), WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
            return 0;
        default:
            break;
        }
        break;
    case WM_CHAR:
        // Enter's character is dropped too, even when a modifier let the key-down through to the
        // default handling.
        if (wParam == L'\r' || wParam == L'\n')
            return 0;
        break;
    default:
        break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}
