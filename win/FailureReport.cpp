/*
 * Shows a failure in a modal error box over the application window, with every visible, enabled
 * form disabled meanwhile. Afterwards it re-enables exactly those forms, activates again the
 * window that was active and puts the focus back on the control that had it.
 */
#include "win/FailureReport.h"

#include "win/ApplicationWindow.h"
#include "win/ErrorBoxCopy.h"
#include "win/Form.h"
#include "win/WideText.h"

#include <windows.h>

#include <vector>

void ReportFailure(const FailureDescription& failure) {
    // Mouse capture is released so that a control in the middle of a drag does not keep the mouse
    // while the box is up.
    if (GetCapture())
        ReleaseCapture();
    HWND wasActive = GetActiveWindow();
    // Disabling a window takes the focus from its controls; it goes back where it was.
    HWND focus = GetFocus();
    std::vector<HWND> disabled;
    for (TForm* form : TForm::All()) {
        if (IsWindowVisible(form->Handle()) && IsWindowEnabled(form->Handle())) {
            disabled.push_back(form->Handle());
            EnableWindow(form->Handle(), FALSE);
        }
    }
    const std::wstring text = Wide(ErrorBoxText(failure.message));
    {
        ErrorBoxCopy copy(ApplicationWindow(), ApplicationTitle, text);
        MessageBoxW(ApplicationWindow(), text.c_str(), ApplicationTitle.c_str(),
                    MB_ICONERROR | MB_OK);
    }
    for (HWND window : disabled)
        EnableWindow(window, TRUE);
    if (wasActive && IsWindowVisible(wasActive)) {
        SetForegroundWindow(wasActive);
        SetActiveWindow(wasActive);
    }
    // The focus goes back only when its form is the active window again.
    if (TForm* form = TForm::Of(focus);
        form && IsWindowVisible(focus) && GetActiveWindow() == form->Handle())
        form->GiveFocusBack(focus);
}
