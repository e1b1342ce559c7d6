// Pixel densities. The layout is designed at 96 pixels per inch.
#pragma once

#include <windows.h>

// The density of the primary screen, as the system gives it to a DPI-aware program.
int SystemDpi();

// The density of the monitor a window is on; the system's on Windows before 10 (1607).
int WindowDpi(HWND window);
