#include "win/Application.h"

#include "numtext/NumText.h"
#include "program/Title.h"
#include "win/Form.h"
#include "win/Unit1.h"
#include "win/Unit2.h"
#include "win/WideText.h"

#include <vector>

HINSTANCE Instance = nullptr;
std::wstring ApplicationTitle;

namespace {

constexpr wchar_t kApplicationClass[] = L"RisonanzaApplication";

HWND applicationWindow = nullptr;
TForm* lastActive = nullptr;
// The windows that minimizing the program hid, to show again on restore, and the one then active.
std::vector<TForm*> hiddenByMinimize;
TForm* activeBeforeMinimize = nullptr;
// Hiding the active window activates another, maybe the application window: no restore then.
bool minimizing = false;

std::string LowerCase(const std::string& text) {
    std::wstring wide = Wide(text);
    CharLowerBuffW(wide.data(), DWORD(wide.size()));
    return Utf8(wide);
}

std::wstring ComputeTitle() {
    wchar_t path[256] = {}; // up to 255 characters, as the system reports it
    GetModuleFileNameW(nullptr, path, 256);
    return Wide(TitleFromExecutablePath(Utf8(path), '\\', LowerCase));
}

std::vector<TForm*> ProgramForms() {
    std::vector<TForm*> forms;
    for (TForm* form : {static_cast<TForm*>(Form2), static_cast<TForm*>(Form1)}) {
        if (form && form->Handle())
            forms.push_back(form);
    }
    return forms;
}

void RestoreProgram() {
    const std::vector<TForm*> windows = std::move(hiddenByMinimize);
    hiddenByMinimize.clear();
    for (TForm* form : windows)
        ShowWindow(form->Handle(), SW_SHOWNA);
    TForm* again = activeBeforeMinimize;
    if (!again || !IsWindowVisible(again->Handle()) || IsIconic(again->Handle()))
        again = Form1;
    if (again)
        again->BringToFront();
}

LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            MinimizeProgram();
            return 0;
        case SC_RESTORE:
            DefWindowProcW(window, message, wParam, lParam);
            RestoreProgram();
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
        if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(window) && !minimizing) {
            if (!hiddenByMinimize.empty())
                RestoreProgram();
            else if (lastActive && IsWindowVisible(lastActive->Handle()))
                lastActive->BringToFront();
            return 0;
        }
        break;
    case WM_CLOSE:
        RequestQuit();
        return 0;
    case WM_SETTINGCHANGE:
        LoadDecimalMark();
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

void StartApplication(HINSTANCE instance) {
    Instance = instance;
    ApplicationTitle = ComputeTitle();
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
        CreateWindowExW(WS_EX_APPWINDOW, kApplicationClass, ApplicationTitle.c_str(),
                        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS, x, y,
                        0, 0, nullptr, nullptr, instance, nullptr);
    ShowWindow(applicationWindow, SW_SHOWNOACTIVATE);
}

HWND ApplicationWindow() {
    return applicationWindow;
}

void RequestQuit() {
    PostQuitMessage(0);
}

int RunMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (TForm* form = TForm::Of(message.hwnd); form && form->TakeKey(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}

void DestroyWindows() {
    for (TForm* form : ProgramForms())
        ShowWindow(form->Handle(), SW_HIDE);
    lastActive = activeBeforeMinimize = nullptr;
    hiddenByMinimize.clear();
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
    if (applicationWindow)
        DestroyWindow(applicationWindow);
    applicationWindow = nullptr;
}

void MinimizeProgram() {
    if (!hiddenByMinimize.empty() || minimizing)
        return;
    minimizing = true;
    activeBeforeMinimize = lastActive;
    for (TForm* form : ProgramForms()) {
        if (IsWindowVisible(form->Handle()))
            hiddenByMinimize.push_back(form);
    }
    for (TForm* form : hiddenByMinimize)
        ShowWindow(form->Handle(), SW_HIDE);
    ShowWindow(applicationWindow, SW_MINIMIZE);
    minimizing = false;
}

void FormActivated(TForm* form) {
    lastActive = form;
}

LRESULT SessionEnding(UINT message, WPARAM wParam) {
    if (message == WM_QUERYENDSESSION)
        return TRUE;
    if (wParam) { // the session ends: so does the program, at once and normally
        DestroyWindows();
        ExitProcess(0);
    }
    return 0;
}
