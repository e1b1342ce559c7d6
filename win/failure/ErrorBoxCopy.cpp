#include "win/failure/ErrorBoxCopy.h"

#include "program/FailureText.h"
#include "win/desktop/WideText.h"

#include <cstring>

namespace {

// Another program may hold the clipboard open for a moment (the desktop's clipboard manager
// taking in what another program has just copied): the copy is tried again this often, for
// about a second.
constexpr UINT kRetryMilliseconds = 20;
constexpr int kRetries = 50;

HHOOK hook = nullptr;
HWND clipboardOwner = nullptr;
std::wstring copyText;
UINT_PTR retryTimer = 0;
int retriesLeft = 0;

bool PutOnClipboard(const std::wstring& text) {
    if (!OpenClipboard(clipboardOwner))
        return false;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_UNICODETEXT, memory))
            GlobalFree(memory);
    }
    CloseClipboard();
    return true;
}

void StopRetrying() {
    if (retryTimer)
        KillTimer(nullptr, retryTimer);
    retryTimer = 0;
}

// A thread timer: the box's own message loop calls it.
void CALLBACK RetryCopy(HWND, UINT, UINT_PTR, DWORD) {
    if (PutOnClipboard(copyText) || --retriesLeft <= 0)
        StopRetrying();
}

void Copy() {
    StopRetrying();
    if (PutOnClipboard(copyText))
        return;
    retriesLeft = kRetries;
    retryTimer = SetTimer(nullptr, 0, kRetryMilliseconds, RetryCopy);
}

LRESULT CALLBACK KeyHook(int code, WPARAM key, LPARAM flags) {
    if (code == HC_ACTION && key == 'C' && GetKeyState(VK_CONTROL) < 0 &&
        GetKeyState(VK_MENU) >= 0) {
        // The program copies, and the key goes no further: one copy of the same text whether the
        // system's box copies (Windows') or not (Wine's), and no guessing which from the
        // clipboard, which another program may change at the same moment.
        const bool released = (flags & 0x80000000) != 0;
        if (!released)
            Copy();
        return 1;
    }
    return CallNextHookEx(hook, code, key, flags);
}

} // namespace

ErrorBoxCopy::ErrorBoxCopy(HWND owner, const std::wstring& caption, const std::wstring& text) {
    clipboardOwner = owner;
    copyText = Wide(ErrorBoxCopyText(Utf8(caption), Utf8(text), "\r\n"));
    hook = SetWindowsHookExW(WH_KEYBOARD, KeyHook, nullptr, GetCurrentThreadId());
}

ErrorBoxCopy::~ErrorBoxCopy() {
    StopRetrying();
    if (hook)
        UnhookWindowsHookEx(hook);
    hook = nullptr;
}
