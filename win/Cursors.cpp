/*
 * Turns a layout's cursor shape into a cursor handle: the system help cursor, or the split and
 * drag cursors from the executable's own resources.
 */
#include "win/Cursors.h"

#include "win/ResourceIds.h"

HCURSOR CursorFor(CursorShape shape) {
    switch (shape) {
    case CursorShape::Help:
        return LoadCursorW(nullptr, IDC_HELP);
    case CursorShape::HorizontalSplit:
        return LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kHorizontalSplitCursor));
    case CursorShape::Drag:
        return LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kDragCursor));
    case CursorShape::Arrow:
        break;
    }
    return nullptr;
}
