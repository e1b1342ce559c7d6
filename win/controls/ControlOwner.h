// What the controls' own procedures ask of the window that holds them.
#pragma once

#include <windows.h>

class ControlOwner {
public:
    // Paints one of the window's labels.
    virtual void PaintLabel(HWND label) = 0;
    // Moves the focus to the next (+1) or previous (-1) visible control in tab order.
    virtual void MoveFocus(int direction) = 0;

    // Set while a box gets the focus by a click or by its window's activation: its text is not
    // selected then, only when it is entered by keyboard.
    bool enteringWithoutSelection = false;

protected:
    ~ControlOwner() = default;
};
