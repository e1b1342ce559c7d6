// The error box: Windows' own message box, with the error icon and one OK button.
#pragma once

#include <windows.h>

#include <string>

// A failure of a command, in a box owned by `owner`, the application window, so that it goes with
// the program when the program is minimized. Ctrl+C copies it (ErrorBoxCopy). Returns once the
// user has closed it.
void ShowErrorBox(HWND owner, const std::wstring& caption, const std::wstring& text);

// A failure at start-up, in a box modal for the whole program: no window of it may own the box.
void ShowStartupFailureBox(const std::wstring& caption, const std::wstring& text);
