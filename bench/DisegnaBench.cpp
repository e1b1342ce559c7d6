// One whole Disegna as the "Disegna" button runs it: solve and sample, round the phase, write
// both result texts, show the graph window, draw the plot on its surface and schedule the
// repaint. The real windows run on the offscreen platform; the repaint itself is left to the
// event loop, which never runs here. The drawing alone is measured beside it.
#include "app/Application.h"
#include "app/windows/Unit1.h"
#include "app/windows/Unit2.h"
#include "base/FloatEnvironment.h"
#include "numtext/NumText.h"
#include "plot/PlotDrawing.h"
#include "program/Disegna.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

void BM_Disegna(benchmark::State& state, const char* L, const char* p) {
    Form1->Edit1->setText(L);
    Form1->Edit2->setText(p);
    for (auto _ : state)
        Form1->Button1Click(Form1->Button1);
    benchmark::DoNotOptimize(Form1->State.Ymax);
}

BENCHMARK_CAPTURE(BM_Disegna, resonance_1_8, "1", "8");
BENCHMARK_CAPTURE(BM_Disegna, low_frequency_0_5_2, "0.5", "2");

// The drawing alone, at the main window's design client size on a graph-window-sized surface.
void BM_DrawPlot(benchmark::State& state) {
    CircuitState s;
    RunDisegna(s, "1", "8");
    Surface surface(833, 579);
    for (auto _ : state) {
        DrawPlot(surface, 755, 444, s);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_DrawPlot);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    InitFloatingPointEnvironment();
    LoadDecimalMark();
    QApplication application(argc, argv);
    Form1 = new TForm1(TheProgram());
    Form2 = new TForm2(TheProgram(), Form1);

    // The offscreen platform warns on every raise, which a desktop platform does not do; the
    // write to the terminal would be most of what is measured.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    delete Form2;
    delete Form1;
    return 0;
}
