// windowsx.h's message crackers (HANDLE_MSG, FORWARD_WM_*) for the windows' dispatch, without
// windowsx.h's macros that would rename functions of the program's own: Program::IsMinimized.
#pragma once

#include <windows.h>

#include <windowsx.h>

#undef IsMinimized
