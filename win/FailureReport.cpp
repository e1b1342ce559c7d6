#include "win/FailureReport.h"

#include "win/Application.h"
#include "win/ErrorBoxCopy.h"
#include "win/Unit1.h"
#include "win/Unit2.h"
#include "win/WideText.h"

#include <windows.h>

#include <vector>

void ReportFailure(const FailureDescription& failure) {
    if (GetCapture())
        ReleaseCapture();
    HWND wasActive = GetActiveWindow();
    std::vector<HWND> disabled;
    for (TForm* form : {static_cast<TForm*>(Form1), static_cast<TForm*>(Form2)}) {
        if (form && IsWindowVisible(form->Handle()) && IsWindowEnabled(form->Handle())) {
            disabled.push_back(form->Handle());
            EnableWindow(form->Handle(), FALSE);
        }
    }
    const std::wstring text = Wide(ErrorBoxText(failure.message));
    {
        ErrorBoxCopy copy(ApplicationTitle, text);
        MessageBoxW(ApplicationWindow(), text.c_str(), ApplicationTitle.c_str(),
                    MB_ICONERROR | MB_OK);
    }
    for (HWND window : disabled)
        EnableWindow(window, TRUE);
    if (wasActive && IsWindowVisible(wasActive)) {
        SetForegroundWindow(wasActive);
        SetActiveWindow(wasActive);
    }
}
