// The form's binding to its window and the dispatch of its messages.
#include "win/windows/Form.h"

#include "win/desktop/Dpi.h"
#include "win/desktop/SessionEnd.h"
#include "win/desktop/WideText.h"

#include "win/desktop/MessageCrackers.h"

#include <stdexcept>
#include <string_view>

// Declared before the namespace so that RegisterFormClass can name it and TForm can befriend it.
LRESULT CALLBACK FormProc(HWND, UINT, WPARAM, LPARAM);

namespace {

constexpr wchar_t kFormClass[] = L"RisonanzaForm";

void RegisterFormClass() {
    // The class is registered once per process, at the first Create. Both forms share it.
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

} // namespace

// The form travels in CreateWindowExW's creation data and is bound to its window at its first
// message, WM_NCCREATE; the messages before (WM_GETMINMAXINFO) get the default handling.
LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // lpCreateParams is the this that Create passes as CreateWindowExW's last argument.
        auto* form = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Set here, inside creation, so Create tests handle rather than CreateWindowExW's result.
        form->handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    // Zero user data sends the message to DefWindowProcW. That happens before WM_NCCREATE and
    // after the destructor clears it.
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
    // The window is made at the system's scale first. For example, a designed width of 400 at 144
    // dpi is MulDiv(400, 144, 96) = 600 pixels.
    dpi = SystemDpi();
    CreateWindowExW(0, kFormClass, Wide(design.caption).c_str(),
                    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, Scaled(design.left), Scaled(design.top),
                    Scaled(design.width), Scaled(design.height), owner, nullptr,
                    GetModuleHandleW(nullptr), this);
    if (!handle)
        throw std::runtime_error("CreateWindowExW failed");
    // On a monitor of another density than the system's, the frame takes that monitor's scale.
    if (const int own = WindowDpi(handle); own != dpi) {
        // For example, with a system density of 96 and a window density of 144, the frame is set
        // again from 400 to 600 pixels.
        dpi = own;
        SetWindowPos(handle, nullptr, Scaled(design.left), Scaled(design.top), Scaled(design.width),
                     Scaled(design.height), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CreateControls();
    CreateFonts();
    PlaceControls();
    UpdateScrollBars();
}

TForm* TForm::Of(HWND window) {
    if (!window)
        return nullptr;
    // The root ancestor lets a control map to its form. The class name check makes windows of
    // other classes give null.
    HWND root = GetAncestor(window, GA_ROOT);
    wchar_t className[32] = {};
    // The 32-character buffer holds this class name and its terminator. A longer name is cut short
    // and still differs.
    GetClassNameW(root, className, 32);
    if (std::wstring_view(className) != kFormClass)
        return nullptr;
    return reinterpret_cast<TForm*>(GetWindowLongPtrW(root, GWLP_USERDATA));
}

LRESULT TForm::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(handle, message, wParam, lParam);
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        HANDLE_MSG(handle, WM_ACTIVATE, OnActivate);
        HANDLE_MSG(handle, WM_COMMAND, OnCommand);
        HANDLE_MSG(handle, WM_CLOSE, OnClose);
        HANDLE_MSG(handle, WM_SETCURSOR, OnSetCursor);
        HANDLE_MSG(handle, WM_ERASEBKGND, OnEraseBkgnd);
        HANDLE_MSG(handle, WM_PAINT, OnPaint);
        HANDLE_MSG(handle, WM_CTLCOLOREDIT, OnCtlColorEdit);
        HANDLE_MSG(handle, WM_SYSCOLORCHANGE, OnSysColorChange);
        HANDLE_MSG(handle, WM_SIZE, OnSize);
        HANDLE_MSG(handle, WM_HSCROLL, OnHScroll);
        HANDLE_MSG(handle, WM_VSCROLL, OnVScroll);
        HANDLE_MSG(handle, WM_MOUSEWHEEL, OnMouseWheel);
        HANDLE_MSG(handle, WM_QUERYENDSESSION, OnQueryEndSession);
        HANDLE_MSG(handle, WM_ENDSESSION, OnEndSession);
    case WM_DPICHANGED: // no cracker: newer than windowsx.h
        // The high word of wParam is the new vertical density, and lParam points to the system's
        // suggested window rectangle.
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case kActivated:
        // Posted by OnActivate, so it is handled here only after the activation is over.
        program.WindowActivated(which);
        return 0;
    case kLostToOutside:
        program.WindowLostToOutside(which);
        return 0;
    default:
        return Default(message, wParam, lParam);
    }
}

void TForm::OnCommand(HWND, int id, HWND control, UINT notification) {
    // The notification code is passed on as an int with the control's id.
    if (control) // from a control, not a menu or an accelerator
        Command(id, int(notification));
}

void TForm::OnClose(HWND) {
    Close();
}
