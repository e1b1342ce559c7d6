// The windows' commands.
#include "program/Program.h"

#include "numtext/NumText.h"
#include "plot/PlotDrawing.h"
#include "plot/Surface.h"
#include "program/Disegna.h"
#include "program/PlotDescription.h"

Program::Program(ProgramView& view, std::string title) : view_(view), title_(std::move(title)) {}

void Program::Disegna(CircuitState& state) noexcept {
    Guarded([&] {
        const DisegnaResults results =
            RunDisegna(state, view_.InputText(InputBox::L), view_.InputText(InputBox::P));
        view_.SetResultVisible(ResultBox::Phase, true);
        view_.SetResultText(ResultBox::Phase, results.phaseText);
        view_.SetResultVisible(ResultBox::Amplitude, true);
        view_.SetResultText(ResultBox::Amplitude, results.amplitudeText);
        // Said wherever the focus is (screen readers keep quiet on text changes away from it),
        // and before the graph window comes forward, so that its title is said after the results.
        view_.Announce(results.announcement);
        BringToFront(ProgramWindow::Graph, ActivationTracker::Request::Plain);
        DrawGraph(state);
    });
}

void Program::InputChanged() noexcept {
    Guarded([&] {
        view_.SetResultVisible(ResultBox::Amplitude, false);
        view_.SetResultVisible(ResultBox::Phase, false);
    });
}

void Program::Esci() noexcept {
    Guarded([&] { view_.RequestQuit(); });
}

void Program::Ritorna() noexcept {
    Guarded([&] {
        ClearPlot();
        view_.Hide(ProgramWindow::Graph);
        BringToFront(ProgramWindow::Main, ActivationTracker::Request::Settling);
    });
}

void Program::GraphWindowClosed() noexcept {
    Guarded([&] {
        ClearPlot();
        view_.Hide(ProgramWindow::Graph);
    });
}

void Program::SettingsChanged() noexcept {
    Guarded([] { LoadDecimalMark(); });
}

void Program::DrawGraph(const CircuitState& state) {
    const ClientSize client = view_.MainClientSize();
    // Shown whether the drawing completes or fails part-way.
    struct RepaintOnExit {
        ProgramView& view;
        ~RepaintOnExit() { view.RepaintPlot(); }
    } repaint{view_};
    // Drawn in device pixels, so a fractional scale gives crisp lines of one width, not a
    // picture stretched afterwards.
    const PlotArea area = view_.GraphPlotArea();
    Surface& surface = view_.PlotSurface();
    surface.SetScale(area.scale);
    surface.Resize(area.width, area.height);
    // Told as incomplete until the drawing has run to its end.
    view_.DescribePlot(DescribePlot(state, PlotOutcome::Interrupted));
    DrawPlot(surface, client.width, client.height, state);
    view_.DescribePlot(DescribePlot(state, PlotOutcome::Complete));
}

void Program::ClearPlot() {
    view_.PlotSurface().Clear();
    view_.RepaintPlot();
    view_.DescribePlot(std::string()); // nothing shown, nothing told
}
