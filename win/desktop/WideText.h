// The program's texts are UTF-8; Windows' wide API takes UTF-16.
#pragma once

#include <windows.h>

#include <string>

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

// A window's text: a control's caption or contents, a window's title.
std::wstring TextOf(HWND window);
