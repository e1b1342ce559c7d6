#include "win/windows/Form.h"

#include "win/controls/Accessibility.h"
#include "win/controls/ControlProcedures.h"
#include "win/desktop/Cursors.h"
#include "win/desktop/Dpi.h"
#include "win/desktop/SchemeColor.h"
#include "win/desktop/SessionEnd.h"
#include "win/desktop/WideText.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

LRESULT CALLBACK FormProc(HWND, UINT, WPARAM, LPARAM);

namespace {

constexpr wchar_t kFormClass[] = L"RisonanzaForm";

// The face a designed one is drawn in at `dpi`. "MS Sans Serif" is a bitmap face drawn at its
// designed sizes only; on a scaled screen its outline successor keeps the same look at every
// height.
std::wstring TypefaceAt(const char* designed, int dpi) {
    if (dpi != 96 && std::string_view(designed) == "MS Sans Serif")
        return L"Microsoft Sans Serif";
    return Wide(designed);
}

// The program is told of an activation once the window's activation or deactivation is over: it
// may answer by activating a window, which cannot be done from inside either.
constexpr UINT kActivated = WM_APP + 1;
constexpr UINT kLostToOutside = WM_APP + 2;

void RegisterFormClass() {
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = FormProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kFormClass;
    RegisterClassExW(&windowClass);
    registered = true;
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

} // namespace

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    return form->HandleMessage(message, wParam, lParam);
}

TForm::TForm(Program& theProgram, ProgramWindow programWindow, const design::Window& designed)
    : program(theProgram), design(designed), which(programWindow) {}

TForm::~TForm() {
    if (handle) {
        // Nothing of this object may answer the messages of the window's destruction.
        for (const Item& item : items)
            RemoveWindowSubclass(item.handle, item.procedure, 0);
        SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
        DestroyWindow(handle);
    }
    DeleteFonts();
}

void TForm::Create(HWND owner) {
    RegisterFormClass();
    dpi = SystemDpi();
    CreateWindowExW(0, kFormClass, Wide(design.caption).c_str(),
                    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, Scaled(design.left), Scaled(design.top),
                    Scaled(design.width), Scaled(design.height), owner, nullptr,
                    GetModuleHandleW(nullptr), this);
    if (!handle)
        throw std::runtime_error("CreateWindowExW failed");
    // On a monitor of another density than the system's, the frame takes that monitor's scale.
    if (const int own = WindowDpi(handle); own != dpi) {
        dpi = own;
        SetWindowPos(handle, nullptr, Scaled(design.left), Scaled(design.top), Scaled(design.width),
                     Scaled(design.height), SWP_NOZORDER | SWP_NOACTIVATE);
    }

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
        HWND child = CreateWindowExW(
            extendedStyle, windowClass, Wide(control.caption).c_str(), style, 0, 0, 0, 0, handle,
            reinterpret_cast<HMENU>(INT_PTR{control.id}), GetModuleHandleW(nullptr), nullptr);
        if (!child)
            throw std::runtime_error("CreateWindowExW failed for a control");
        SetWindowSubclass(child, procedure, 0,
                          reinterpret_cast<DWORD_PTR>(static_cast<ControlOwner*>(this)));
        // A box is named by its label.
        if (control.accessibleName[0] != '\0')
            SetAccessibleName(child, Wide(control.accessibleName));
        items.push_back({&control, child, nullptr, procedure});
    }
    CreateFonts();
    PlaceControls();
    UpdateScrollBars();
}

HWND TForm::Control(int id) const {
    for (const Item& item : items) {
        if (item.design->id == id)
            return item.handle;
    }
    return nullptr;
}

TForm* TForm::Of(HWND window) {
    if (!window)
        return nullptr;
    HWND root = GetAncestor(window, GA_ROOT);
    wchar_t className[32] = {};
    GetClassNameW(root, className, 32);
    if (std::wstring_view(className) != kFormClass)
        return nullptr;
    return reinterpret_cast<TForm*>(GetWindowLongPtrW(root, GWLP_USERDATA));
}

const TForm::Item* TForm::ItemOf(HWND control) const {
    for (const Item& item : items) {
        if (item.handle == control)
            return &item;
    }
    return nullptr;
}

void TForm::CreateFonts() {
    DeleteFonts();
    for (Item& item : items) {
        const design::Font& font = item.design->font;
        item.font = CreateFontW(
            -Scaled(font.characterHeight), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic,
            FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
            DEFAULT_PITCH | FF_SWISS, TypefaceAt(font.face, dpi).c_str());
        SendMessageW(item.handle, WM_SETFONT, reinterpret_cast<WPARAM>(item.font), FALSE);
    }
}

void TForm::DeleteFonts() {
    for (Item& item : items) {
        if (item.font)
            DeleteObject(item.font);
        item.font = nullptr;
    }
}

void TForm::PlaceControls() {
    HDWP positions = BeginDeferWindowPos(static_cast<int>(items.size()));
    for (const Item& item : items) {
        const design::Control& control = *item.design;
        int width = Scaled(control.width);
        int height = Scaled(control.height);
        if (control.kind == design::ControlKind::Label) {
            // A label sizes itself to its caption.
            HDC dc = GetDC(item.handle);
            HGDIOBJ old = SelectObject(dc, item.font);
            const std::wstring caption = TextOf(item.handle);
            SIZE extent = {};
            GetTextExtentPoint32W(dc, caption.c_str(), int(caption.size()), &extent);
            TEXTMETRICW metrics = {};
            GetTextMetricsW(dc, &metrics);
            SelectObject(dc, old);
            ReleaseDC(item.handle, dc);
            width = extent.cx;
            height = metrics.tmHeight;
        }
        positions = DeferWindowPos(positions, item.handle, nullptr, Scaled(control.left) - scrollX,
                                   Scaled(control.top) - scrollY, width, height,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
    EndDeferWindowPos(positions);
    InvalidateRect(handle, nullptr, TRUE);
}

void TForm::UpdateScrollBars() {
    static bool updating = false; // showing a bar resizes the client area, which comes back here
    if (updating || !handle)
        return;
    updating = true;
    int extentWidth = 0, extentHeight = 0;
    for (const Item& item : items) {
        RECT bounds;
        GetWindowRect(item.handle, &bounds);
        MapWindowPoints(nullptr, handle, reinterpret_cast<POINT*>(&bounds), 2);
        extentWidth = std::max<int>(extentWidth, bounds.right + scrollX);
        extentHeight = std::max<int>(extentHeight, bounds.bottom + scrollY);
    }
    for (int pass = 0; pass < 2; ++pass) { // a bar shown takes room from the other direction
        RECT client;
        GetClientRect(handle, &client);
        SCROLLINFO horizontal = {
            sizeof horizontal, SIF_RANGE | SIF_PAGE, 0, extentWidth - 1, UINT(client.right), 0, 0};
        SetScrollInfo(handle, SB_HORZ, &horizontal, TRUE);
        SCROLLINFO vertical = {
            sizeof vertical, SIF_RANGE | SIF_PAGE, 0, extentHeight - 1, UINT(client.bottom), 0, 0};
        SetScrollInfo(handle, SB_VERT, &vertical, TRUE);
    }
    SCROLLINFO info = {sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(handle, SB_HORZ, &info);
    const int x = info.nPos;
    GetScrollInfo(handle, SB_VERT, &info);
    const int y = info.nPos;
    if (x != scrollX || y != scrollY) {
        scrollX = x;
        scrollY = y;
        PlaceControls();
    }
    updating = false;
}

void TForm::Scroll(int bar, WORD request) {
    SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(handle, bar, &info);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP:
        position -= Scaled(design.scrolling.step);
        break;
    case SB_LINEDOWN:
        position += Scaled(design.scrolling.step);
        break;
    case SB_PAGEUP:
        position -= int(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += int(info.nPage);
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    case SB_THUMBTRACK:
        if (bar == SB_HORZ ? design.scrolling.horizontalTracking
                           : design.scrolling.verticalTracking)
            position = info.nTrackPos;
        break;
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    default:
        return;
    }
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(handle, bar, &info, TRUE);
    GetScrollInfo(handle, bar, &info); // clamped to the range
    (bar == SB_HORZ ? scrollX : scrollY) = info.nPos;
    PlaceControls();
}

void TForm::PaintLabel(HWND labelHandle) {
    const Item* found = ItemOf(labelHandle);
    if (!found)
        return;
    const Item& label = *found;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(label.handle, &paint);
    // A control created later lies over this one where they overlap.
    bool later = false;
    for (const Item& item : items) {
        if (item.handle == label.handle) {
            later = true;
            continue;
        }
        if (!later || !IsWindowVisible(item.handle))
            continue;
        RECT over;
        GetWindowRect(item.handle, &over);
        MapWindowPoints(nullptr, label.handle, reinterpret_cast<POINT*>(&over), 2);
        ExcludeClipRect(dc, over.left, over.top, over.right, over.bottom);
    }
    RECT bounds;
    GetClientRect(label.handle, &bounds);
    HGDIOBJ old = SelectObject(dc, label.font);
    SetBkColor(dc, ColorOf(label.design->background));
    SetTextColor(dc, ColorOf(label.design->text));
    const std::wstring caption = TextOf(label.handle);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &bounds, caption.c_str(), UINT(caption.size()), nullptr);
    SelectObject(dc, old);
    EndPaint(label.handle, &paint);
}

HCURSOR TForm::CursorOver(HWND control) const {
    const Item* item = ItemOf(control);
    return item ? CursorFor(item->design->cursor) : nullptr;
}

void TForm::DpiChanged(int newDpi, const RECT& suggested) {
    dpi = newDpi;
    SetWindowPos(handle, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    CreateFonts();
    PlaceControls();
    UpdateScrollBars();
}

void TForm::BringToFront() {
    ShowWindow(handle, IsIconic(handle) ? SW_RESTORE : SW_SHOW);
    SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(handle);
    SetActiveWindow(handle);
}

void TForm::GiveFocusBack(HWND control) {
    enteringWithoutSelection = true;
    SetFocus(control);
    enteringWithoutSelection = false;
}

void TForm::MoveFocus(int direction) {
    std::vector<const Item*> chain;
    for (const Item& item : items) {
        if (item.design->tabOrder >= 0)
            chain.push_back(&item);
    }
    std::sort(chain.begin(), chain.end(), [](const Item* a, const Item* b) {
        return a->design->tabOrder < b->design->tabOrder;
    });
    const int count = int(chain.size());
    if (count == 0)
        return;
    HWND focus = GetFocus();
    int at = direction > 0 ? -1 : count;
    for (int i = 0; i < count; ++i) {
        if (chain[i]->handle == focus)
            at = i;
    }
    for (int step = 1; step <= count; ++step) {
        const int next = ((at + direction * step) % count + count) % count;
        HWND candidate = chain[next]->handle;
        if (IsWindowVisible(candidate) && IsWindowEnabled(candidate)) {
            SetFocus(candidate);
            return;
        }
    }
}

bool TForm::TakeKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB)
        return false;
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0)
        return false;
    MoveFocus(GetKeyState(VK_SHIFT) < 0 ? -1 : +1);
    return true;
}

int TForm::ClientWidth() const {
    RECT client;
    GetClientRect(handle, &client);
    return MulDiv(client.right, 96, dpi);
}

int TForm::ClientHeight() const {
    RECT client;
    GetClientRect(handle, &client);
    return MulDiv(client.bottom, 96, dpi);
}

LRESULT TForm::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(handle, message, wParam, lParam);
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && GetParent(focus) == handle)
                savedFocus = focus;
            if (lParam == 0)
                PostMessageW(handle, kLostToOutside, 0, 0);
            return 0;
        }
        PostMessageW(handle, kActivated, 0, 0);
        if (HIWORD(wParam))
            break; // minimized
        if (savedFocus && IsWindowVisible(savedFocus) && IsWindowEnabled(savedFocus)) {
            // The window comes back with the focus where the user left it, selection included.
            enteringWithoutSelection = true;
            SetFocus(savedFocus);
            enteringWithoutSelection = false;
        } else {
            SetFocus(handle);
            MoveFocus(+1);
        }
        return 0;
    case kActivated:
        program.WindowActivated(which);
        return 0;
    case kLostToOutside:
        program.WindowLostToOutside(which);
        return 0;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) != handle && LOWORD(lParam) == HTCLIENT) {
            if (HCURSOR cursor = CursorOver(reinterpret_cast<HWND>(wParam))) {
                SetCursor(cursor);
                return TRUE;
            }
        }
        break;
    case WM_CTLCOLOREDIT:
        if (const Item* item = ItemOf(reinterpret_cast<HWND>(lParam))) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, ColorOf(item->design->text));
            SetBkColor(dc, ColorOf(item->design->background));
            SetDCBrushColor(dc, ColorOf(item->design->background));
            return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
        }
        break;
    case WM_COMMAND:
        if (lParam != 0)
            Command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CLOSE:
        Close();
        return 0;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(handle, &client);
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetDCBrushColor(dc, ColorOf(design.background));
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(handle, &paint);
        PaintClient(dc);
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) // a minimized window has no client area to scroll
            UpdateScrollBars();
        break;
    case WM_HSCROLL:
        Scroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        Scroll(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        // Three arrow clicks a notch, as the desktop's wheel usually scrolls.
        for (int notch = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3; notch != 0;
             notch += notch > 0 ? -1 : 1)
            Scroll(SB_VERT, notch > 0 ? SB_LINEUP : SB_LINEDOWN);
        return 0;
    case WM_DPICHANGED:
        DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_SYSCOLORCHANGE:
        InvalidateRect(handle, nullptr, TRUE);
        for (const Item& item : items)
            InvalidateRect(item.handle, nullptr, TRUE);
        break;
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
        return SessionEnding(message, wParam);
    default:
        break;
    }
    return Default(message, wParam, lParam);
}
