/*
 * Both handlers ignore the window they are given, so any top-level window can use them.
 */
#include "win/desktop/SessionEnd.h"

BOOL OnQueryEndSession(HWND) {
    return TRUE;
}

void OnEndSession(HWND, BOOL ending) {
    if (ending)
        ExitProcess(0);
}
