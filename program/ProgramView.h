// What the windows' commands need of a front end: the few things each toolkit does its own way.
// Every front end implements it once, over its own windows and controls; the commands (Program)
// decide what happens and in which order, the view only carries it out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Surface;

// The program's two windows.
enum class ProgramWindow {
    Main, // "LRC in c.a. Risonanza"
    Graph // "Grafico"
};

inline constexpr ProgramWindow kProgramWindows[] = {ProgramWindow::Main, ProgramWindow::Graph};

// The main window's inputs and results.
enum class InputBox {
    L, // Edit1
    P  // Edit2
};
enum class ResultBox {
    Amplitude, // Edit3
    Phase      // Edit4
};

// A client area's size in designed pixels (96 per inch).
struct ClientSize {
    std::int32_t width;
    std::int32_t height;
};

// Where the graph window shows the plot: its size in device pixels, and the device pixels to a
// designed one.
struct PlotArea {
    std::int32_t width;
    std::int32_t height;
    double scale;
};

class ProgramView {
public:
    virtual ~ProgramView() = default;

    // The whole text of an input box, in UTF-8.
    virtual std::string InputText(InputBox box) = 0;
    virtual void SetResultVisible(ResultBox box, bool visible) = 0;
    // Sets a result box's text; setting the text it holds already changes nothing.
    virtual void SetResultText(ResultBox box, const std::string& text) = 0;
    // Said by screen readers wherever the focus is.
    virtual void Announce(const std::string& text) = 0;

    // The main window's client area, what the frame and any scroll bars leave of it.
    virtual ClientSize MainClientSize() = 0;
    // The graph window's surface, kept by the window and shown over its background wherever
    // something is drawn; and where it shows it.
    virtual Surface& PlotSurface() = 0;
    virtual PlotArea GraphPlotArea() = 0;
    // Shows the surface's pixels as they are now.
    virtual void RepaintPlot() = 0;
    // The plot's description for screen readers; empty when nothing is drawn.
    virtual void DescribePlot(const std::string& text) = 0;

    // Visible and not minimized.
    virtual bool IsShown(ProgramWindow window) = 0;
    virtual bool IsVisible(ProgramWindow window) = 0;
    virtual bool IsEnabled(ProgramWindow window) = 0;
    // Disabling a window takes the focus from its controls: the view keeps where it was, for
    // all the windows before it disables any, and GiveFocusBack puts it back once the windows
    // are enabled again and the activation is settled.
    virtual void DisableWindows(const std::vector<ProgramWindow>& windows) = 0;
    virtual void EnableWindows(const std::vector<ProgramWindow>& windows) = 0;
    virtual void GiveFocusBack() = 0;
    virtual void Hide(ProgramWindow window) = 0;
    // Shows the window, restored if it is minimized, without asking for its activation.
    virtual void ShowWithoutActivating(ProgramWindow window) = 0;
    // Makes the window visible, restores it if minimized, raises it and asks for its activation.
    virtual void BringToFront(ProgramWindow window) = 0;
    // Raises a visible window and asks for its activation.
    virtual void Activate(ProgramWindow window) = 0;
    // The program window the desktop has activated, if any.
    virtual std::optional<ProgramWindow> DesktopActiveWindow() = 0;

    virtual void ReleaseMouseCapture() = 0;
    // The error box: the error icon and one OK button, modal for the whole program. `active` is
    // the window that was active, which the box belongs to. A desktop's box runs a loop of its
    // own and returns when the user has closed it; a view whose box cannot wait there (a web
    // page's script must return to the browser for the box to take any input) returns at once,
    // says so in ErrorBoxWaits, and calls Program::ErrorBoxClosed when the user closes it.
    virtual void ShowErrorBox(std::optional<ProgramWindow> active, const std::string& caption,
                              const std::string& text) = 0;
    virtual bool ErrorBoxWaits() { return true; }
    // The box of a failure while start-up creates the windows, before the message loop runs.
    virtual void ShowStartupFailureBox(const std::string& caption, const std::string& text) = 0;
    // The executable's file name, without its folder.
    virtual std::string ExecutableFileName() = 0;

    // Asks the message loop to end with exit code 0 and returns at once.
    virtual void RequestQuit() = 0;
};
