#include "win/desktop/ApplicationWindow.h"

#include "win/desktop/SessionEnd.h"
#include "win/desktop/WideText.h"

namespace {

constexpr wchar_t kApplicationClass[] = L"RisonanzaApplication";

HWND applicationWindow = nullptr;
Program* program = nullptr;

LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            MinimizeProgram();
            return 0;
        case SC_RESTORE:
            DefWindowProcW(window, message, wParam, lParam);
            program->ProgramRestored();
            return 0;
        case SC_CLOSE:
            RequestQuit();
            return 0;
        default:
            break;
        }
        break;
    case WM_ACTIVATE:
        // The task-bar entry activated: the program's own windows come forward instead.
        if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(window)) {
            program->TaskBarEntryActivated();
            return 0;
        }
        break;
    case WM_CLOSE:
        RequestQuit();
        return 0;
    case WM_SETTINGCHANGE:
        program->SettingsChanged();
        break;
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
        return SessionEnding(message, wParam);
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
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
    ShowWindow(applicationWindow, SW_SHOWNOACTIVATE);
}

HWND ApplicationWindow() {
    return applicationWindow;
}

void DestroyApplicationWindow() {
    if (applicationWindow)
        DestroyWindow(applicationWindow);
    applicationWindow = nullptr;
}

void RequestQuit() {
    PostQuitMessage(0);
}

void MinimizeProgram() {
    if (program->IsMinimized())
        return;
    program->ProgramMinimized();
    ShowWindow(applicationWindow, SW_MINIMIZE);
}
