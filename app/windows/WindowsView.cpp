/*
 * Implements the program's view interface on the two Qt windows, reached through the globals Form1
 * and Form2. The program names windows, input boxes and result boxes by enum; FormOf and
 * ResultEdit map these to widgets, and texts cross as UTF-8 std::string. DisableWindows and
 * GiveFocusBack work as a pair around the error box: the focused widgets are remembered as guarded
 * pointers, so one deleted in between is skipped. WindowsView hands out a single function-local
 * instance, so every caller shares one focus list.
 */
#include "app/windows/WindowsView.h"

#include "app/controls/Announcement.h"
#include "app/desktop/ApplicationTitle.h"
#include "app/desktop/ProgramEnd.h"
#include "app/desktop/WindowActivation.h"
#include "app/desktop/WaylandWindows.h"
#include "app/failure/ErrorBox.h"
#include "app/windows/Unit1.h"
#include "app/windows/Unit2.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

class QtProgramView final : public ProgramView {
public:
    std::string InputText(InputBox box) override {
        // Any box other than L reads Edit2, the p input.
        return (box == InputBox::L ? Form1->Edit1 : Form1->Edit2)->text().toStdString();
    }
    void SetResultVisible(ResultBox box, bool visible) override {
        // Any box other than Amplitude is Edit4, the phase delay.
        ResultEdit(box)->setVisible(visible);
    }
    void SetResultText(ResultBox box, const std::string& text) override {
        ResultEdit(box)->setText(FromUtf8(text));
    }
    // Qualified with `::` to reach the free function, which this member's name hides; the same
    // holds for RequestQuit.
    void Announce(const std::string& text) override { ::Announce(Form1, FromUtf8(text)); }

    ClientSize MainClientSize() override {
        const QSize client = Form1->ClientSize();
        return {client.width(), client.height()};
    }
    Surface& PlotSurface() override { return Form2->PlotSurface(); }
    PlotArea GraphPlotArea() override { return Form2->PlotAreaOnScreen(); }
    void RepaintPlot() override { Form2->RepaintPlot(); }
    void DescribePlot(const std::string& text) override { Form2->DescribePlot(FromUtf8(text)); }

    // Shown means on screen, visible and not minimized; a window not created yet counts as neither
    // shown nor visible.
    bool IsShown(ProgramWindow window) override {
        TForm* form = FormOf(window);
        return form && form->isVisible() && !form->isMinimized();
    }
    bool IsVisible(ProgramWindow window) override {
        TForm* form = FormOf(window);
        return form && form->isVisible();
    }
    bool IsEnabled(ProgramWindow window) override {
        TForm* form = FormOf(window);
        return form && form->isEnabled();
    }
    void DisableWindows(const std::vector<ProgramWindow>& windows) override {
        // All the focused widgets are collected before any window is disabled, since disabling a
        // window can take the focus from its widgets.
        focusBeforeDisabling.clear();
        for (const ProgramWindow window : windows)
            focusBeforeDisabling.push_back(FormOf(window)->focusWidget());
        for (const ProgramWindow window : windows)
            FormOf(window)->setEnabled(false);
    }
    void EnableWindows(const std::vector<ProgramWindow>& windows) override {
        for (const ProgramWindow window : windows) {
            // A window not created yet is skipped here.
            if (TForm* form = FormOf(window))
                form->setEnabled(true);
        }
    }
    void GiveFocusBack() override {
        for (const QPointer<QWidget>& focus : focusBeforeDisabling) {
            if (focus)
                focus->setFocus(Qt::ActiveWindowFocusReason);
        }
        // Cleared, so a second call without a new DisableWindows gives no focus back.
        focusBeforeDisabling.clear();
    }
    void Hide(ProgramWindow window) override { FormOf(window)->hide(); }
    void ShowWithoutActivating(ProgramWindow window) override {
        TForm* form = FormOf(window);
        form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
        // The attribute holds for this one show and is cleared after it, so later shows, such as
        // BringToFront, activate the window as usual.
        form->setAttribute(Qt::WA_ShowWithoutActivating);
        form->show();
        form->setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
    void BringToFront(ProgramWindow window) override { FormOf(window)->BringToFront(); }
    void Activate(ProgramWindow window) override {
        TForm* form = FormOf(window);
        form->raise();
        ActivateWindow(form);
    }
    std::optional<ProgramWindow> DesktopActiveWindow() override {
        QWidget* active = QApplication::activeWindow();
        // Any other active window, such as a dialog, or none at all, gives no value.
        if (active && active == Form1)
            return ProgramWindow::Main;
        if (active && active == Form2)
            return ProgramWindow::Graph;
        return std::nullopt;
    }

    void ReleaseMouseCapture() override {
        if (QWidget* grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
    }
    void ShowErrorBox(std::optional<ProgramWindow> active, const std::string& caption,
                      const std::string& text) override {
        ErrorBox box(DialogParent(active ? FormOf(*active) : nullptr), FromUtf8(caption),
                     FromUtf8(text));
        // exec runs a nested event loop, so the call returns only once the box is closed.
        box.exec();
    }
    void ShowStartupFailureBox(const std::string& caption, const std::string& text) override {
        // No parent window: at start-up the windows may not exist yet.
        ErrorBox box(nullptr, FromUtf8(caption), FromUtf8(text));
        box.exec();
    }
    std::string ExecutableFileName() override {
        return QFileInfo(ExecutablePath()).fileName().toStdString();
    }
    void RequestQuit() override { ::RequestQuit(); }

private:
    static TForm* FormOf(ProgramWindow window) {
        // Anything but Main is the graph window; the cast gives both branches the type TForm*, and
        // Form2 may still be null.
        return window == ProgramWindow::Main ? static_cast<TForm*>(Form1) : Form2;
    }
    static QLineEdit* ResultEdit(ResultBox box) {
        return box == ResultBox::Amplitude ? Form1->Edit3 : Form1->Edit4;
    }

    std::vector<QPointer<QWidget>> focusBeforeDisabling;
};

} // namespace

ProgramView& WindowsView() {
    // Constructed on the first call and kept until the program ends.
    static QtProgramView view;
    return view;
}
