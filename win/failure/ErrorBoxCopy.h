// Ctrl+C in the error box copies its caption, text and button, as Windows' message box does. Where
// the system's box copies nothing (Wine's), the program puts the same text on the clipboard itself.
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
