// The mouse cursors the layout names.
#pragma once

#include "win/Layout.h"

#include <windows.h>

// The cursor for a shape; null for the ordinary arrow, which the window class gives.
HCURSOR CursorFor(CursorShape shape);
