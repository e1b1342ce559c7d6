/*
 * Implements ProgramView over the two forms through the globals Form1 and Form2, which must be set
 * before any call that reaches them. The input and result boxes map to Form1's edits, and the plot
 * calls go to Form2. Window queries turn a ProgramWindow into its form's handle. DisableWindows
 * records the focus, and GiveFocusBack restores it once. WindowsView hands out one static
 * instance.
 */
#include "win/windows/WindowsView.h"

#include "plot/Surface.h"
#include "win/controls/Accessibility.h"
#include "win/desktop/ApplicationWindow.h"
#include "win/desktop/WideText.h"
#include "win/failure/ErrorBox.h"
#include "win/windows/Unit1.h"
#include "win/windows/Unit2.h"

#include <windows.h>

#include <utility>

namespace {

class Win32ProgramView final : public ProgramView {
public:
    std::string InputText(InputBox box) override {
        // Any box other than L reads Edit2.
        return Utf8(TextOf(box == InputBox::L ? Form1->Edit1 : Form1->Edit2));
    }
    void SetResultVisible(ResultBox box, bool visible) override {
        ShowWindow(ResultEdit(box), visible ? SW_SHOW : SW_HIDE);
    }
    void SetResultText(ResultBox box, const std::string& text) override {
        SetWindowTextW(ResultEdit(box), Wide(text).c_str());
    }
    void Announce(const std::string& text) override { ::Announce(Form1->Handle(), Wide(text)); }

    ClientSize MainClientSize() override { return {Form1->ClientWidth(), Form1->ClientHeight()}; }
    Surface& PlotSurface() override { return Form2->PlotSurface(); }
    PlotArea GraphPlotArea() override { return Form2->PlotAreaOnScreen(); }
    void RepaintPlot() override { Form2->RepaintPlot(); }
    void DescribePlot(const std::string& text) override { Form2->DescribePlot(Wide(text)); }

    // IsShown leaves out a minimized window, while IsVisible counts it.
    bool IsShown(ProgramWindow window) override {
        HWND handle = HandleOf(window);
        return handle && IsWindowVisible(handle) && !IsIconic(handle);
    }
    bool IsVisible(ProgramWindow window) override {
        HWND handle = HandleOf(window);
        return handle && IsWindowVisible(handle);
    }
    bool IsEnabled(ProgramWindow window) override {
        HWND handle = HandleOf(window);
        return handle && IsWindowEnabled(handle);
    }
    void DisableWindows(const std::vector<ProgramWindow>& windows) override {
        // The focus is recorded before any window is disabled, and GiveFocusBack reads it back.
        focusBeforeDisabling = GetFocus();
        for (const ProgramWindow window : windows)
            EnableWindow(HandleOf(window), FALSE);
    }
    void EnableWindows(const std::vector<ProgramWindow>& windows) override {
        for (const ProgramWindow window : windows)
            EnableWindow(HandleOf(window), TRUE);
    }
    void GiveFocusBack() override {
        // The exchange clears the stored handle, so a second call restores nothing.
        HWND focus = std::exchange(focusBeforeDisabling, nullptr);
        // The focus goes back only when TForm::Of finds a form for the handle, the control is
        // visible and that form is the active window. Otherwise the recorded focus is dropped.
        if (TForm* form = TForm::Of(focus);
            form && IsWindowVisible(focus) && GetActiveWindow() == form->Handle())
            form->GiveFocusBack(focus);
    }
    void Hide(ProgramWindow window) override { ShowWindow(HandleOf(window), SW_HIDE); }
    void ShowWithoutActivating(ProgramWindow window) override {
        // SW_SHOWNA would show a minimized window minimized; SW_SHOWNOACTIVATE restores it, but
        // a maximized one too.
        HWND handle = HandleOf(window);
        ShowWindow(handle, IsIconic(handle) ? SW_SHOWNOACTIVATE : SW_SHOWNA);
    }
    void BringToFront(ProgramWindow window) override { FormOf(window)->BringToFront(); }
    void Activate(ProgramWindow window) override {
        HWND handle = HandleOf(window);
        SetForegroundWindow(handle);
        SetActiveWindow(handle);
    }
    // The result is nullopt when no window is active or the active one is neither form.
    std::optional<ProgramWindow> DesktopActiveWindow() override {
        HWND active = GetActiveWindow();
        if (active && active == HandleOf(ProgramWindow::Main))
            return ProgramWindow::Main;
        if (active && active == HandleOf(ProgramWindow::Graph))
            return ProgramWindow::Graph;
        return std::nullopt;
    }

    void ReleaseMouseCapture() override {
        if (GetCapture())
            ReleaseCapture();
    }
    // The window argument is not used: the box is always owned by the application window.
    void ShowErrorBox(std::optional<ProgramWindow>, const std::string& caption,
                      const std::string& text) override {
        ::ShowErrorBox(ApplicationWindow(), Wide(caption), Wide(text));
    }
    void ShowStartupFailureBox(const std::string& caption, const std::string& text) override {
        ::ShowStartupFailureBox(Wide(caption), Wide(text));
    }
    std::string ExecutableFileName() override {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        const std::wstring full = path;
        // When the path has no separator, find_last_of returns npos, and npos + 1 wraps to 0, so
        // the whole string is kept. C:\dir\app.exe gives app.exe.
        return Utf8(full.substr(full.find_last_of(L"\\/") + 1));
    }
    void RequestQuit() override { ::RequestQuit(); }

private:
    // Any window other than Main maps to Form2.
    static TForm* FormOf(ProgramWindow window) {
        return window == ProgramWindow::Main ? static_cast<TForm*>(Form1) : Form2;
    }
    static HWND HandleOf(ProgramWindow window) {
        TForm* form = FormOf(window);
        // The result is null while the form has not been created.
        return form ? form->Handle() : nullptr;
    }
    static HWND ResultEdit(ResultBox box) {
        return box == ResultBox::Amplitude ? Form1->Edit3 : Form1->Edit4;
    }

    HWND focusBeforeDisabling = nullptr;
};

} // namespace

ProgramView& WindowsView() {
    // A function-local static is built on the first call, so the process has just one view.
    static Win32ProgramView view;
    return view;
}
