// The end of the desktop session, for any of the program's top-level windows, in the shapes of
// windowsx.h's crackers.
#pragma once

#include <windows.h>

// WM_QUERYENDSESSION: the program agrees at once. It holds nothing to save.
BOOL OnQueryEndSession(HWND window);

// WM_ENDSESSION: when the session ends, so does the program, at once and with exit code 0.
void OnEndSession(HWND window, BOOL ending);
