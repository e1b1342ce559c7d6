#include "win/failure/ErrorBoxCopy.h"

#include "program/FailureText.h"
#include "win/desktop/WideText.h"

#include <cstring>

namespace {

HHOOK hook = nullptr;
HWND clipboardOwner = nullptr;
std::wstring copyText;
// The clipboard's sequence number when C went down with Ctrl held, until C comes up.
DWORD sequenceAtPress = 0;
bool pressed = false;

void PutOnClipboard(const std::wstring& text) {
    if (!OpenClipboard(clipboardOwner))
        return;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_UNICODETEXT, memory))
            GlobalFree(memory);
    }
    CloseClipboard();
}

LRESULT CALLBACK KeyHook(int code, WPARAM key, LPARAM flags) {
    if (code == HC_ACTION && key == 'C') {
        const bool released = (flags & 0x80000000) != 0;
        if (!released && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
            sequenceAtPress = GetClipboardSequenceNumber();
            pressed = true;
        } else if (released && pressed) {
            pressed = false;
            // The box has had the key press: if it copied nothing, the program copies.
            if (GetClipboardSequenceNumber() == sequenceAtPress)
                PutOnClipboard(copyText);
        }
    }
    return CallNextHookEx(hook, code, key, flags);
}

} // namespace

ErrorBoxCopy::ErrorBoxCopy(HWND owner, const std::wstring& caption, const std::wstring& text) {
    clipboardOwner = owner;
    copyText = Wide(ErrorBoxCopyText(Utf8(caption), Utf8(text), "\r\n"));
    pressed = false;
    hook = SetWindowsHookExW(WH_KEYBOARD, KeyHook, nullptr, GetCurrentThreadId());
}

ErrorBoxCopy::~ErrorBoxCopy() {
    if (hook)
        UnhookWindowsHookEx(hook);
    hook = nullptr;
}
