// A top-level window built from its designed layout: the frame at its designed place and size,
// its controls (STATIC labels, EDIT boxes, BUTTONs) in order of creation, their fonts and colors,
// scaled to the window's monitor, with the keyboard rules and cursors of the designed program.
// Derived windows add their handlers.
#pragma once

#include "program/Program.h"
#include "resources/WindowDesign.h"
#include "win/controls/ControlOwner.h"

#include <windows.h>

#include <commctrl.h>

#include <vector>

class TForm : public ControlOwner {
public:
    TForm(Program& program, ProgramWindow which, const design::Window& design);
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // Creates the window, hidden, owned by `owner`, and its controls.
    void Create(HWND owner);
    HWND Handle() const { return handle; }
    HWND Control(int id) const;

    // Which of the program's windows this is.
    ProgramWindow Which() const { return which; }

    // Makes the window visible, restores it if minimized, and brings it to the front.
    void BringToFront();
    // Gives the focus back to one of the window's controls, as the user left it: a box keeps its
    // selection.
    void GiveFocusBack(HWND control);

    void MoveFocus(int direction) override;
    void PaintLabel(HWND label) override;

    // Tab and Shift+Tab, for a key message on the way to this window or one of its controls.
    // Returns whether it took the message.
    bool TakeKey(const MSG& message);

    // The client area in pixels at 96 pixels per inch, as the layout measures it.
    int ClientWidth() const;
    int ClientHeight() const;

    // Pixels of the window's monitor per designed pixel.
    int Dpi() const { return dpi; }
    int Scaled(int designed) const { return MulDiv(designed, dpi, 96); }

    // The form a window handle belongs to (itself or one of its controls), or null.
    static TForm* Of(HWND window);

protected:
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void Command(int id, int notification) = 0;
    virtual void Close() = 0;
    // Paints what lies under the controls, after the background.
    virtual void PaintClient(HDC) {}

    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

    // The program behind the window: its handlers call it.
    Program& program;
    // The window as designed: its frame and its controls, with their fonts and colors.
    const design::Window& design;

private:
    friend LRESULT CALLBACK FormProc(HWND, UINT, WPARAM, LPARAM);

    struct Item {
        const design::Control* design;
        HWND handle;
        HFONT font;
        SUBCLASSPROC procedure;
    };

    void CreateFonts();
    void DeleteFonts();
    // Places and sizes every control for the current scale and scroll position.
    void PlaceControls();
    void UpdateScrollBars();
    void Scroll(int bar, WORD request);
    const Item* ItemOf(HWND control) const;
    HCURSOR CursorOver(HWND control) const;
    void DpiChanged(int newDpi, const RECT& suggested);

    const ProgramWindow which;
    HWND handle = nullptr;
    std::vector<Item> items;
    int dpi = 96;
    int scrollX = 0, scrollY = 0;
    // The control that had the focus when the window was last deactivated.
    HWND savedFocus = nullptr;
};
