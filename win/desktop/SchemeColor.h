// The colors the design names, on Windows: a fixed one, or one of the desktop scheme's, looked up
// each time it is used so that the windows follow a change of scheme.
#pragma once

#include "resources/WindowDesign.h"

#include <windows.h>

COLORREF ColorOf(const design::Color& color);
