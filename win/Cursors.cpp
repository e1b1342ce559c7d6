#include "win/Cursors.h"

#include "win/Application.h"
#include "win/ResourceIds.h"

HCURSOR CursorFor(CursorShape shape) {
    switch (shape) {
    case CursorShape::Help:
        return LoadCursorW(nullptr, IDC_HELP);
    case CursorShape::HorizontalSplit:
        return LoadCursorW(Instance, MAKEINTRESOURCEW(kHorizontalSplitCursor));
    case CursorShape::Drag:
        return LoadCursorW(Instance, MAKEINTRESOURCEW(kDragCursor));
    case CursorShape::Arrow:
        break;
    }
    return nullptr;
}
