// The program's view in a web page: the two windows are the page's, and every call goes to the
// page script (Page.h). The error box cannot wait for its closing in a page, so it says so.
#pragma once

#include "plot/Surface.h"
#include "program/ProgramView.h"

#include <cstdint>
#include <vector>

class WebView final : public ProgramView {
public:
    std::string InputText(InputBox box) override;
    void SetResultVisible(ResultBox box, bool visible) override;
    void SetResultText(ResultBox box, const std::string& text) override;
    void Announce(const std::string& text) override;

    ClientSize MainClientSize() override;
    Surface& PlotSurface() override { return surface_; }
    PlotArea GraphPlotArea() override;
    void RepaintPlot() override;
    void DescribePlot(const std::string& text) override;

    // A page's windows are never minimized: shown is visible.
    bool IsShown(ProgramWindow window) override { return IsVisible(window); }
    bool IsVisible(ProgramWindow window) override;
    bool IsEnabled(ProgramWindow window) override;
    void DisableWindows(const std::vector<ProgramWindow>& windows) override;
    void EnableWindows(const std::vector<ProgramWindow>& windows) override;
    void GiveFocusBack() override;
    void Hide(ProgramWindow window) override;
    void ShowWithoutActivating(ProgramWindow window) override;
    void BringToFront(ProgramWindow window) override;
    void Activate(ProgramWindow window) override;
    std::optional<ProgramWindow> DesktopActiveWindow() override;

    void ReleaseMouseCapture() override;
    void ShowErrorBox(std::optional<ProgramWindow> active, const std::string& caption,
                      const std::string& text) override;
    bool ErrorBoxWaits() override { return false; }
    void ShowStartupFailureBox(const std::string& caption, const std::string& text) override;
    // The page's file name stands for the executable's.
    std::string ExecutableFileName() override;
    void RequestQuit() override;

private:
    Surface surface_;
    // The surface's pixels as the page's canvas takes them (RepaintPlot).
    std::vector<std::uint32_t> canvasPixels_;
};

// The page's file name, from its address, and a text in lower case as the browser makes it.
std::string PageFileName();
std::string PageLowerCase(const std::string& text);
