/*
 * Holds the single Program over the desktop view, titled from the executable's file name, and runs
 * the message loop that reports key and mouse presses to that program before each message is
 * dispatched; DestroyWindows tears the windows down once the loop has ended.
 */
#include "win/Application.h"

#include "program/Title.h"
#include "win/desktop/ApplicationWindow.h"
#include "win/desktop/WideText.h"
#include "win/windows/Form.h"
#include "win/windows/Unit1.h"
#include "win/windows/Unit2.h"
#include "win/windows/WindowsView.h"

namespace {

std::string LowerCase(const std::string& text) {
    std::wstring wide = Wide(text);
    CharLowerBuffW(wide.data(), DWORD(wide.size()));
    return Utf8(wide);
}

std::string ComputeTitle() {
    wchar_t path[256] = {}; // up to 255 characters, as the system reports it
    GetModuleFileNameW(nullptr, path, 256);
    return TitleFromExecutablePath(Utf8(path), '\\', LowerCase);
}

} // namespace

Program& TheProgram() {
    static Program program(WindowsView(), ComputeTitle());
    return program;
}

void StartApplication(HINSTANCE instance) {
    CreateApplicationWindow(instance, TheProgram());
}

int RunMessageLoop() {
    MSG message;
    // GetMessageW returns 0 for the quit message and -1 on error, so both end the loop; the quit
    // message's wParam is the code given to PostQuitMessage.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        switch (message.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
            TheProgram().UserActed();
            break;
        default:
            break;
        }
        // A key the form takes is neither translated nor dispatched.
        if (TForm* form = TForm::Of(message.hwnd); form && form->TakeKey(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}

void DestroyWindows() {
    for (TForm* form : {static_cast<TForm*>(Form2), static_cast<TForm*>(Form1)}) {
        if (form)
            ShowWindow(form->Handle(), SW_HIDE);
    }
    // Each pointer is set to null right after deletion, so nothing reaches a destroyed form
    // through it.
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
    DestroyApplicationWindow();
}
