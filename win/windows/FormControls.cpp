// The form's controls: created in the design's order, each with the procedure that gives it the
// designed behaviour, and found again by id or handle.
#include "win/windows/Form.h"

#include "win/controls/Accessibility.h"
#include "win/controls/ControlProcedures.h"
#include "win/desktop/WideText.h"

#include <stdexcept>

// Each design entry yields one child window and one Item, in the design's order, and items keeps
// that order: PaintLabel treats an item that comes later as lying over earlier ones. A control
// starts as a left-aligned STATIC label with LabelProc, and the switch changes that for edit boxes
// and buttons.
void TForm::CreateControls() {
    for (const design::Control& control : design) {
        const wchar_t* windowClass = L"STATIC";
        DWORD style = WS_CHILD | (control.visible ? WS_VISIBLE : 0);
        DWORD extendedStyle = 0;
        SUBCLASSPROC procedure = LabelProc;
        switch (control.kind) {
        case design::ControlKind::Label:
            style |= SS_LEFT | SS_NOPREFIX;
            break;
        case design::ControlKind::Edit:
            windowClass = L"EDIT";
            style |= WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
            extendedStyle = WS_EX_CLIENTEDGE;
            procedure = EditProc;
            break;
        case design::ControlKind::Button:
            windowClass = L"BUTTON";
            style |= WS_TABSTOP | BS_PUSHBUTTON;
            procedure = ButtonProc;
            break;
        }
        // The control is made at the origin with zero size, and PlaceControls gives it its place
        // and size later. Its design id goes in the HMENU slot, so WM_COMMAND reports that id.
        HWND child = CreateWindowExW(
            extendedStyle, windowClass, Wide(control.caption).c_str(), style, 0, 0, 0, 0, handle,
            reinterpret_cast<HMENU>(INT_PTR{control.id}), GetModuleHandleW(nullptr), nullptr);
        if (!child)
            throw std::runtime_error("CreateWindowExW failed for a control");
        // The subclass data is the form seen as a ControlOwner, so each control procedure can
        // reach the form that owns its control.
        SetWindowSubclass(child, procedure, 0,
                          reinterpret_cast<DWORD_PTR>(static_cast<ControlOwner*>(this)));
        // A box is named by its label.
        if (control.accessibleName[0] != '\0')
            SetAccessibleName(child, Wide(control.accessibleName));
        // The font stays null until CreateFonts runs. The Item points into design's storage, so
        // that pointer is valid only while design is left unchanged.
        items.push_back({&control, child, nullptr, procedure});
    }
}

// A linear search that returns the first match, so when two controls share an id, only the first
// is found. It returns null when no control has the id.
HWND TForm::Control(int id) const {
    for (const Item& item : items) {
        if (item.design->id == id)
            return item.handle;
    }
    return nullptr;
}

// The form's own handle and any unknown handle give null.
const TForm::Item* TForm::ItemOf(HWND control) const {
    for (const Item& item : items) {
        if (item.handle == control)
            return &item;
    }
    return nullptr;
}
