// Ctrl+C in the error box copies its caption, text and button, as Windows' message box does. The
// program puts that text on the clipboard itself, since the system's box may copy nothing (Wine's).
#pragma once

#include <windows.h>

#include <string>

class ErrorBoxCopy {
public:
    // Watches the thread's keys while the box with this caption and text is shown; `owner` owns
    // the clipboard when the program copies.
    ErrorBoxCopy(HWND owner, const std::wstring& caption, const std::wstring& text);
    ~ErrorBoxCopy();
    ErrorBoxCopy(const ErrorBoxCopy&) = delete;
    ErrorBoxCopy& operator=(const ErrorBoxCopy&) = delete;
};
