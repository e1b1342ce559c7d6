// The mouse cursors the design names.
#pragma once

#include "resources/WindowDesign.h"

#include <windows.h>

// The cursor for a shape; null for the ordinary arrow, which the window class gives.
HCURSOR CursorFor(design::Cursor shape);
