// The shape of the windows as designed, as resources/design.py writes them for the C++ front ends
// into the generated header resources/DesignedWindows.h (design::kForm1, design::kForm2). Sizes are
// in pixels at 96 pixels per inch; texts are UTF-8.
#pragma once

#include <cstddef>

namespace design {

// One of the desktop scheme's colors, which a front end looks up whenever it paints, so that a
// change of scheme shows at once.
enum class SystemColor { None, ButtonShadow, ActiveBorder, Highlight };

// A color by the identifier the design names it with: one of the desktop's, or a fixed one. A
// color without a name is none: the control keeps the desktop's colors.
struct Color {
    const char* name = nullptr; // "clLime", "clBtnShadow"
    SystemColor system = SystemColor::None;
    unsigned char red = 0, green = 0, blue = 0; // when not one of the desktop's
};

struct Font {
    const char* face;
    int characterHeight; // internal leading excluded
    bool bold;
    bool italic;
};

enum class ControlKind { Label, Edit, Button };

// The mouse cursor over a control.
enum class Cursor { Arrow, Help, HorizontalSplit, Drag };

struct Control {
    ControlKind kind;
    int id; // the control's place in its window's order of creation, from 1
    const char* name;
    int left, top, width, height; // in the window's client area
    const char* caption;
    const char* accessibleName; // empty: the caption names it
    bool visible;               // at creation
    int tabOrder;               // -1: not a tab stop
    Cursor cursor;
    Font font;
    Color text;
    Color background;
};

struct Scrolling {
    int step; // one arrow click of either scroll bar
    // Whether each bar moves the content while its thumb is dragged, or only once it is let go.
    bool horizontalTracking, verticalTracking;
};

struct Window {
    const char* name; // "Form1"
    const char* caption;
    int left, top, width, height; // the outer frame, title bar and borders included
    Font font;                    // fixes the design text height; no control takes it
    Color text;
    Color background;
    Scrolling scrolling;
    const Control* controls; // in order of creation
    std::size_t controlCount;

    const Control* begin() const { return controls; }
    const Control* end() const { return controls + controlCount; }
};

} // namespace design
