/*
 * Returns the scheme's current color for a named system color. For None, or any other value, it
 * returns the design's red, green and blue.
 */
#include "win/desktop/SchemeColor.h"

COLORREF ColorOf(const design::Color& color) {
    switch (color.system) {
    case design::SystemColor::ButtonShadow:
        return GetSysColor(COLOR_BTNSHADOW);
    case design::SystemColor::ActiveBorder:
        return GetSysColor(COLOR_ACTIVEBORDER);
    case design::SystemColor::Highlight:
        return GetSysColor(COLOR_HIGHLIGHT);
    case design::SystemColor::None:
        break;
    }
    return RGB(color.red, color.green, color.blue);
}
