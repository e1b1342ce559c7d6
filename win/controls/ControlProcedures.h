// What the program's controls do beyond Windows' own: labels painted as designed, boxes that
// hold one line and select their text when entered by keyboard, buttons that take the arrow keys
// and Enter. Each is a subclass procedure whose reference data is the ControlOwner that holds the
// control.
#pragma once

#include <windows.h>

#include <commctrl.h>

LRESULT CALLBACK LabelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR form);
LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR form);
LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR form);
