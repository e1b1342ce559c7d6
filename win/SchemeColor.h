// A color the layout names: a fixed RGB value, or one of the desktop scheme's colors, looked up
// each time it is used so that the windows follow a change of scheme.
#pragma once

#include <windows.h>

struct SchemeColor {
    bool fromScheme;
    int schemeIndex; // GetSysColor's index, when fromScheme
    COLORREF rgb;    // when not

    COLORREF Resolve() const { return fromScheme ? GetSysColor(schemeIndex) : rgb; }
};

constexpr SchemeColor FixedColor(BYTE red, BYTE green, BYTE blue) {
    return {false, 0, RGB(red, green, blue)};
}
constexpr SchemeColor SchemeColorOf(int index) {
    return {true, index, 0};
}

inline constexpr SchemeColor clLime = FixedColor(0, 255, 0);
inline constexpr SchemeColor clNavyText = FixedColor(0, 0, 128);
inline constexpr SchemeColor clRedText = FixedColor(255, 0, 0);
inline constexpr SchemeColor clBlackText = FixedColor(0, 0, 0);
inline constexpr SchemeColor clBtnShadow = SchemeColorOf(COLOR_BTNSHADOW);
inline constexpr SchemeColor clActiveBorder = SchemeColorOf(COLOR_ACTIVEBORDER);
inline constexpr SchemeColor clHighlight = SchemeColorOf(COLOR_HIGHLIGHT);
