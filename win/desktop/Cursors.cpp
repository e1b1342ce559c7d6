/*
 * Maps each design cursor shape to a system cursor, or to one of the program's resources by its
 * id. Arrow, and any value outside the enumeration, gives null.
 */
#include "win/desktop/Cursors.h"

#include "win/resources/ResourceIds.h"

HCURSOR CursorFor(design::Cursor shape) {
    switch (shape) {
    case design::Cursor::Help:
        return LoadCursorW(nullptr, IDC_HELP);
    case design::Cursor::HorizontalSplit:
        return LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kHorizontalSplitCursor));
    case design::Cursor::Drag:
        return LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kDragCursor));
    case design::Cursor::Arrow:
        break;
    }
    return nullptr;
}
