/*
 * Keeps a zero-size window, whose only visible part is its task-bar entry and under which the
 * forms are created, to stand for the whole program. Minimizing hides every visible form and
 * minimizes this window; restoring or activating it shows those forms again and brings the
 * previously active one forward. The hidden list and the remembered active form carry that state
 * from MinimizeProgram to RestoreProgram.
 */
#include "win/ApplicationWindow.h"

#include "numtext/NumText.h"
#include "win/Form.h"
#include "win/SessionEnd.h"

#include <algorithm>
#include <vector>

std::wstring ApplicationTitle;

namespace {

constexpr wchar_t kApplicationClass[] = L"RisonanzaApplication";

HWND applicationWindow = nullptr;
// The windows that minimizing the program hid, to show again on restore, and the one then active.
std::vector<TForm*> hiddenByMinimize;
TForm* activeBeforeMinimize = nullptr;
// Hiding the active window activates another, maybe the application window: no restore then.
bool minimizing = false;

// A form counts only while TForm::All still lists it, so a pointer kept across a minimize is not
// used after its form is gone.
bool Exists(const TForm* form) {
    const std::vector<TForm*>& forms = TForm::All();
    return form && std::find(forms.begin(), forms.end(), form) != forms.end();
}

bool Shows(const TForm* form) {
    return Exists(form) && IsWindowVisible(form->Handle());
}

void RestoreProgram() {
    // Clearing leaves the list empty whatever the move left in it, so a later minimize starts
    // afresh.
    const std::vector<TForm*> windows = std::move(hiddenByMinimize);
    hiddenByMinimize.clear();
    for (TForm* form : windows) {
        if (Exists(form))
            ShowWindow(form->Handle(), SW_SHOWNA);
    }
    TForm* again = activeBeforeMinimize;
    // If the form that was active is gone, hidden or itself minimized, the first form listed takes
    // its place.
    if (!Shows(again) || IsIconic(again->Handle()))
        again = TForm::All().empty() ? nullptr : TForm::All().front();
    if (again)
        again->BringToFront();
}

LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSCOMMAND:
        // The system uses the low four bits of a system command's wParam, so they are masked off
        // before comparing.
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
            // Forms hidden by a minimize come back; otherwise the last active form is brought
            // forward if it shows. Returning 0 skips the default activation handling.
            if (!hiddenByMinimize.empty())
                RestoreProgram();
            else if (Shows(TForm::LastActive()))
                TForm::LastActive()->BringToFront();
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

void CreateApplicationWindow(HINSTANCE instance, const std::wstring& title) {
    ApplicationTitle = title;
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
    // WS_EX_APPWINDOW gives the window its task-bar entry, and the caption, system menu and
    // minimize box give that entry its menu.
    applicationWindow =
        CreateWindowExW(WS_EX_APPWINDOW, kApplicationClass, ApplicationTitle.c_str(),
                        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS, x, y,
                        0, 0, nullptr, nullptr, instance, nullptr);
    ShowWindow(applicationWindow, SW_SHOWNOACTIVATE);
}

HWND ApplicationWindow() {
    return applicationWindow;
}

void DestroyApplicationWindow() {
    hiddenByMinimize.clear();
    activeBeforeMinimize = nullptr;
    if (applicationWindow)
        DestroyWindow(applicationWindow);
    applicationWindow = nullptr;
}

void RequestQuit() {
    PostQuitMessage(0);
}

void MinimizeProgram() {
    // A minimize while forms are still hidden, or one during the hiding, does nothing, so the
    // first record of what to restore is kept.
    if (!hiddenByMinimize.empty() || minimizing)
        return;
    minimizing = true;
    activeBeforeMinimize = TForm::LastActive();
    for (TForm* form : TForm::All()) {
        if (IsWindowVisible(form->Handle()))
            hiddenByMinimize.push_back(form);
    }
    for (TForm* form : hiddenByMinimize)
        ShowWindow(form->Handle(), SW_HIDE);
    ShowWindow(applicationWindow, SW_MINIMIZE);
    minimizing = false;
}
