// A window's designed layout, as the layout files give it: caption, outer frame, and the
// controls in order of creation, in pixels at 96 pixels per inch. The data is generated from
// resources/Unit1.ui and Unit2.ui (make_layout.py), the same files the Linux program is built from.
#pragma once

#include <cstddef>

enum class ControlKind { Label, Edit, Button };

// The mouse cursor over a control.
enum class CursorShape { Arrow, Help, HorizontalSplit, Drag };

struct ControlLayout {
    ControlKind kind;
    int id; // win/ControlIds.h
    const wchar_t* name;
    int left, top, width, height;
    const wchar_t* caption;
    const wchar_t* accessibleName; // empty: the caption names it
    bool visible;                  // at creation
    int tabOrder;                  // -1: not a tab stop
    CursorShape cursor;
};

struct FormLayout {
    const wchar_t* caption;
    int left, top, width, height; // the outer frame
    const ControlLayout* controls;
    std::size_t controlCount;
};
