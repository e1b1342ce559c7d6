// Risonanza in a web page: start-up, and the commands the page's windows call. The page script
// (page/page.js) creates the module with itself as Module.page; main() runs once the module is
// ready, creates the two windows through the page and returns, leaving the program to the
// events of the page, which call the functions below.

#include "base/FloatEnvironment.h"
#include "calc/CircuitState.h"
#include "numtext/NumText.h"
#include "program/Program.h"
#include "program/ProgramTexts.h"
#include "program/StartupFault.h"
#include "program/Title.h"
#include "web/Page.h"
#include "web/WebView.h"

#include <emscripten.h>

namespace {

WebView& View() {
    static WebView view;
    return view;
}

// Created at start-up, over the view, with the title the page's file name gives; the same rule
// as an executable's.
Program& TheProgram() {
    static Program program(View(), TitleFromExecutablePath(PageFileName(), '/', PageLowerCase));
    return program;
}

// The main window's calculation state.
CircuitState State;

} // namespace

int main() {
    InitFloatingPointEnvironment();
    LoadDecimalMark();

    Program& program = TheProgram();
    if (!program.RunStartupStep("TForm1 creation",
                                [] {
                                    page_create_window(static_cast<int>(ProgramWindow::Main));
                                    FailInTestBuild();
                                }) ||
        !program.RunStartupStep("TForm2 creation",
                                [] { page_create_window(static_cast<int>(ProgramWindow::Graph)); }))
        return 1;
    return 0;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* risonanza_title() {
    return TheProgram().Title().c_str();
}
EMSCRIPTEN_KEEPALIVE const char* risonanza_plot_name() {
    return kPlotAccessibleName;
}
EMSCRIPTEN_KEEPALIVE void risonanza_disegna() {
    TheProgram().Disegna(State);
}
EMSCRIPTEN_KEEPALIVE void risonanza_input_changed() {
    TheProgram().InputChanged();
}
EMSCRIPTEN_KEEPALIVE void risonanza_esci() {
    TheProgram().Esci();
}
EMSCRIPTEN_KEEPALIVE void risonanza_ritorna() {
    TheProgram().Ritorna();
}
EMSCRIPTEN_KEEPALIVE void risonanza_graph_window_closed() {
    TheProgram().GraphWindowClosed();
}
EMSCRIPTEN_KEEPALIVE void risonanza_error_box_closed() {
    TheProgram().ErrorBoxClosed();
}
EMSCRIPTEN_KEEPALIVE void risonanza_window_activated(int window) {
    TheProgram().WindowActivated(static_cast<ProgramWindow>(window));
}
EMSCRIPTEN_KEEPALIVE void risonanza_user_acted() {
    TheProgram().UserActed();
}
EMSCRIPTEN_KEEPALIVE void risonanza_settings_changed() {
    TheProgram().SettingsChanged();
}
}
