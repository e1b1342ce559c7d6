/*
 * Keeps the application window and the Program it reports to in file-level state.
 * CreateApplicationWindow must run first, since the handlers use program. The procedure sends
 * system-menu commands, activation, closing, setting changes and the session's end either to the
 * program or to the default procedure. Both the Close command and WM_CLOSE end in RequestQuit.
 */
#include "win/desktop/ApplicationWindow.h"

#include "win/desktop/SessionEnd.h"
#include "win/desktop/WideText.h"

#include "win/desktop/MessageCrackers.h"

namespace {

constexpr wchar_t kApplicationClass[] = L"RisonanzaApplication";

HWND applicationWindow = nullptr;
Program* program = nullptr;

void OnSysCommand(HWND window, UINT command, int x, int y) {
    // The system uses the low four bits of the command itself, so the mask leaves only the
    // command.
    switch (command & 0xFFF0) {
    case SC_MINIMIZE:
        MinimizeProgram();
        return;
    case SC_RESTORE:
        // The default restore runs first, so the program hears of it only once the window is
        // restored.
        FORWARD_WM_SYSCOMMAND(window, command, x, y, DefWindowProcW);
        program->ProgramRestored();
        return;
    case SC_CLOSE:
        RequestQuit();
        return;
    default:
        FORWARD_WM_SYSCOMMAND(window, command, x, y, DefWindowProcW);
        return;
    }
}

void OnActivate(HWND window, UINT state, HWND other, BOOL minimized) {
    // The task-bar entry activated: the program's own windows come forward instead.
    if (state != WA_INACTIVE && !IsIconic(window))
        program->TaskBarEntryActivated();
    else
        FORWARD_WM_ACTIVATE(window, state, other, minimized, DefWindowProcW);
}

void OnClose(HWND) {
    RequestQuit();
}

// WM_SETTINGCHANGE, which windowsx.h knows by its older name WM_WININICHANGE: the regional
// settings may have changed.
void OnSettingChange(HWND, LPCWSTR) {
    program->SettingsChanged();
}

LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        HANDLE_MSG(window, WM_SYSCOMMAND, OnSysCommand);
        HANDLE_MSG(window, WM_ACTIVATE, OnActivate);
        HANDLE_MSG(window, WM_CLOSE, OnClose);
        HANDLE_MSG(window, WM_WININICHANGE, OnSettingChange);
        HANDLE_MSG(window, WM_QUERYENDSESSION, OnQueryEndSession);
        HANDLE_MSG(window, WM_ENDSESSION, OnEndSession);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

void CreateApplicationWindow(HINSTANCE instance, Program& theProgram) {
    program = &theProgram;
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ApplicationProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kApplicationClass;
    RegisterClassExW(&windowClass);
    // Of zero size, so nothing of it shows but its task-bar entry.
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
    applicationWindow =
        CreateWindowExW(WS_EX_APPWINDOW, kApplicationClass, Wide(program->Title()).c_str(),
                        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS, x, y,
                        0, 0, nullptr, nullptr, instance, nullptr);
    // SW_SHOWNOACTIVATE shows the task-bar entry without taking the activation.
    ShowWindow(applicationWindow, SW_SHOWNOACTIVATE);
}

HWND ApplicationWindow() {
    return applicationWindow;
}

void DestroyApplicationWindow() {
    if (applicationWindow)
        DestroyWindow(applicationWindow);
    // Reset even when null, so a second call does nothing.
    applicationWindow = nullptr;
}

void RequestQuit() {
    PostQuitMessage(0);
}

void MinimizeProgram() {
    // Already minimized: the program is not told a second time.
    if (program->IsMinimized())
        return;
    program->ProgramMinimized();
    ShowWindow(applicationWindow, SW_MINIMIZE);
}
