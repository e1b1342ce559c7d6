// The end of the desktop session, for any of the program's top-level windows.
#pragma once

#include <windows.h>

// WM_QUERYENDSESSION and WM_ENDSESSION: the program agrees at once, and ends with exit code 0
// when the session ends. It holds nothing to save.
LRESULT SessionEnding(UINT message, WPARAM wParam);
