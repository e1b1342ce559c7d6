// What screen readers are told beyond what Windows' own controls tell them: the boxes' names
// (their labels) and the plot's name and description. Through the system's accessibility
// property service (oleacc); where it is missing, nothing more is told and nothing fails.
#pragma once

#include <windows.h>

#include <string>

void StartAccessibility();
void StopAccessibility();

// The name a screen reader gives a window's client area.
void SetAccessibleName(HWND window, const std::wstring& name);

// The description of a window's client area, said after its name; empty takes it away.
void SetAccessibleDescription(HWND window, const std::wstring& description);

// Tells screen readers `text` as news from `window`, wherever the focus is (UI Automation's
// notification, from Windows 10 1709 on; nothing where the system lacks it).
void Announce(HWND window, const std::wstring& text);
