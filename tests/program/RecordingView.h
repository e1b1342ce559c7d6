// A view with no window system: it keeps the state a front end's windows would have and records,
// in order, every call the program makes, so that a test reads what a command did as a list.
#pragma once

#include "plot/Surface.h"
#include "program/ProgramView.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class RecordingView : public ProgramView {
public:
    struct WindowState {
        bool visible = false;
        bool minimized = false;
        bool enabled = true;
    };

    std::vector<std::string> calls;
    std::map<InputBox, std::string> inputs{{InputBox::L, ""}, {InputBox::P, ""}};
    std::map<ResultBox, bool> resultVisible{{ResultBox::Amplitude, false},
                                            {ResultBox::Phase, true}};
    std::map<ResultBox, std::string> resultText;
    std::map<ProgramWindow, WindowState> windows{{ProgramWindow::Main, {true, false, true}},
                                                 {ProgramWindow::Graph, {false, false, true}}};
    std::optional<ProgramWindow> active = ProgramWindow::Main;
    ClientSize client{755, 444};
    Surface surface;
    std::string description;
    // Run while the error box shows, as the user would act then; throws to fail the box itself.
    std::function<void()> whileErrorBoxShows;
    // False: the box returns at once, as a web page's does, and stays until the test closes it.
    bool errorBoxWaits = true;

    static std::string Name(ProgramWindow window) {
        return window == ProgramWindow::Main ? "Main" : "Graph";
    }
    static std::string Name(ResultBox box) {
        return box == ResultBox::Amplitude ? "Amplitude" : "Phase";
    }

    std::string InputText(InputBox box) override { return inputs[box]; }
    void SetResultVisible(ResultBox box, bool visible) override {
        resultVisible[box] = visible;
        calls.push_back((visible ? "show " : "hide ") + Name(box));
    }
    void SetResultText(ResultBox box, const std::string& text) override {
        resultText[box] = text;
        calls.push_back("text " + Name(box) + " " + text);
    }
    void Announce(const std::string& text) override { calls.push_back("announce " + text); }

    ClientSize MainClientSize() override { return client; }
    Surface& PlotSurface() override { return surface; }
    PlotArea GraphPlotArea() override { return {833, 548, 1}; }
    void RepaintPlot() override { calls.push_back("repaint plot"); }
    void DescribePlot(const std::string& text) override {
        description = text;
        calls.push_back("describe " + text.substr(0, text.find(':')));
    }

    bool IsShown(ProgramWindow window) override {
        return windows[window].visible && !windows[window].minimized;
    }
    bool IsVisible(ProgramWindow window) override { return windows[window].visible; }
    bool IsEnabled(ProgramWindow window) override { return windows[window].enabled; }
    void DisableWindows(const std::vector<ProgramWindow>& list) override {
        for (const ProgramWindow window : list) {
            windows[window].enabled = false;
            calls.push_back("disable " + Name(window));
        }
    }
    void EnableWindows(const std::vector<ProgramWindow>& list) override {
        for (const ProgramWindow window : list) {
            windows[window].enabled = true;
            calls.push_back("enable " + Name(window));
        }
    }
    void GiveFocusBack() override { calls.push_back("focus back"); }
    void Hide(ProgramWindow window) override {
        windows[window].visible = false;
        if (active == window)
            active.reset();
        calls.push_back("hide " + Name(window));
    }
    void ShowWithoutActivating(ProgramWindow window) override {
        windows[window].visible = true;
        windows[window].minimized = false;
        calls.push_back("show " + Name(window));
    }
    // The desktop activates a window later, when the test says so.
    void BringToFront(ProgramWindow window) override {
        windows[window].visible = true;
        windows[window].minimized = false;
        calls.push_back("front " + Name(window));
    }
    void Activate(ProgramWindow window) override { calls.push_back("activate " + Name(window)); }
    std::optional<ProgramWindow> DesktopActiveWindow() override { return active; }

    void ReleaseMouseCapture() override { calls.push_back("release capture"); }
    void ShowErrorBox(std::optional<ProgramWindow> owner, const std::string& caption,
                      const std::string& text) override {
        calls.push_back("error box " + (owner ? Name(*owner) : std::string("-")) + " [" + caption +
                        "] " + text);
        if (whileErrorBoxShows)
            whileErrorBoxShows();
    }
    bool ErrorBoxWaits() override { return errorBoxWaits; }
    void ShowStartupFailureBox(const std::string& caption, const std::string& text) override {
        calls.push_back("startup box [" + caption + "] " + text);
    }
    std::string ExecutableFileName() override { return "risonanza"; }
    void RequestQuit() override { calls.push_back("quit"); }

    // The calls since the last look, and forgets them.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};
