/*
 * The copier lives on the stack through the modal MessageBoxW call, so Ctrl+C is watched only
 * while the box is shown.
 */
#include "win/failure/ErrorBox.h"

#include "win/failure/ErrorBoxCopy.h"

void ShowErrorBox(HWND owner, const std::wstring& caption, const std::wstring& text) {
    ErrorBoxCopy copy(owner, caption, text);
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_ICONERROR | MB_OK);
}

void ShowStartupFailureBox(const std::wstring& caption, const std::wstring& text) {
    MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_ICONERROR | MB_OK | MB_TASKMODAL);
}
