// Risonanza: a teaching program about the series RLC circuit driven by a sinusoidal voltage.

#include "app/Application.h"
#include "app/windows/Unit1.h"
#include "app/windows/Unit2.h"
#include "base/FloatEnvironment.h"
#include "numtext/NumText.h"
#include "program/StartupFault.h"

#include <QApplication>

// The start-up steps run in order and `||` stops at the first one that fails, so the graph window
// is only built once Form1 exists, which TForm2 takes as its owner.
int main(int argc, char* argv[]) {
    // Set before anything computes; the checked arithmetic puts the unit back into this
    // environment after each fault.
    InitFloatingPointEnvironment();
    LoadDecimalMark();

    QApplication application(argc, argv);
    StartApplication(application);

    Program& program = TheProgram();
    if (!program.RunStartupStep("TForm1 creation",
                                [] {
                                    Form1 = new TForm1(TheProgram());
                                    FailInTestBuild();
                                }) ||
        !program.RunStartupStep("TForm2 creation",
                                [] { Form2 = new TForm2(TheProgram(), Form1); })) {
        // Exit code 1 marks a start-up that failed before the message loop ran.
        DestroyWindows();
        return 1;
    }

    const int exitCode = RunMessageLoop();

    DestroyWindows();
    return exitCode;
}
