#include "win/desktop/SessionEnd.h"

LRESULT SessionEnding(UINT message, WPARAM wParam) {
    if (message == WM_QUERYENDSESSION)
        return TRUE;
    if (wParam) // the session ends: so does the program, at once and normally
        ExitProcess(0);
    return 0;
}
