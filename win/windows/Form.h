// A top-level window built from its design (resources/DesignedWindows.h): the frame at its
// designed place and size, its controls (STATIC labels, EDIT boxes, BUTTONs) in order of creation,
// their fonts and colors, scaled to the window's monitor, with the keyboard rules and cursors of
// the designed program. Derived windows add their handlers.
//
// The object is bound to its window at WM_NCCREATE; the window procedure only forwards each
// message through its windowsx.h cracker to one small handler. The handlers live by concern:
// Form.cpp binds and dispatches; FormControls.cpp creates the controls; FormFonts.cpp makes their
// fonts for the monitor's density; FormPlacing.cpp places them; FormScrolling.cpp,
// FormPainting.cpp, FormCursors.cpp, FormFocus.cpp (the focus chain and the keyboard) and
// FormActivation.cpp do what their names say.
//
// Why the message loop gives no key to IsDialogMessage: the keyboard follows the design, not the
// dialog manager. IsDialogMessage would move the focus with Tab in the order the controls were
// created, not in the designed tab order; would send Enter in a text box to the default button,
// or with none as IDOK, which here is the id of each window's first control, where the design has
// Enter in a box press nothing; would send Escape as IDCANCEL; and would move the arrow keys within
// WS_GROUP groups. TakeKey takes Tab and Shift+Tab instead, and the controls' own procedures give
// the buttons their arrow keys and Enter (win/controls/ControlProcedures.h).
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

    // The client area in pixels at 96 pixels per inch, as the design measures it.
    int ClientWidth() const;
    int ClientHeight() const;

    // The density of the window's monitor in dots per inch; the design's is 96.
    int Dpi() const { return dpi; }
    // A length of the design in pixels of the window's monitor.
    int Scaled(int designed) const { return MulDiv(designed, dpi, 96); }

    // The form a window handle belongs to (itself or one of its controls), or null.
    static TForm* Of(HWND window);

protected:
    // The window's messages, each to its handler; a derived window takes some first and passes
    // on the rest.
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

    // The program is told of an activation once the window's activation or deactivation is over:
    // it may answer by activating a window, which cannot be done from inside either.
    static constexpr UINT kActivated = WM_APP + 1;
    static constexpr UINT kLostToOutside = WM_APP + 2;

    // The handlers, in the shapes of windowsx.h's crackers.
    void OnActivate(HWND, UINT state, HWND other, BOOL minimized);
    void OnCommand(HWND, int id, HWND control, UINT notification);
    void OnClose(HWND);
    BOOL OnSetCursor(HWND, HWND over, UINT hitTest, UINT mouseMessage);
    BOOL OnEraseBkgnd(HWND, HDC dc);
    void OnPaint(HWND);
    HBRUSH OnCtlColorEdit(HWND, HDC dc, HWND edit, int type);
    void OnSysColorChange(HWND);
    void OnSize(HWND, UINT state, int width, int height);
    void OnHScroll(HWND, HWND bar, UINT request, int position);
    void OnVScroll(HWND, HWND bar, UINT request, int position);
    void OnMouseWheel(HWND, int x, int y, int delta, UINT keys);
    void OnDpiChanged(int newDpi, const RECT& suggested);

    void CreateControls();
    const Item* ItemOf(HWND control) const;
    void CreateFonts();
    void DeleteFonts();
    // Places and sizes every control for the current scale and scroll position.
    void PlaceControls();
    void UpdateScrollBars();
    void Scroll(int bar, UINT request);
    HCURSOR CursorOver(HWND control) const;

    const ProgramWindow which;
    HWND handle = nullptr;
    std::vector<Item> items;
    int dpi = 96;
    int scrollX = 0, scrollY = 0;
    // Set while the scroll bars are being updated: showing a bar resizes the client area, which
    // asks for an update again.
    bool updatingScrollBars = false;
    // The control that had the focus when the window was last deactivated.
    HWND savedFocus = nullptr;
};
