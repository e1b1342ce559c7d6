// Risonanza for Windows: a teaching program about the series RLC circuit driven by a sinusoidal
// voltage.

#include "base/FloatEnvironment.h"
#include "numtext/NumText.h"
#include "program/StartupFault.h"
#include "win/Application.h"
#include "win/controls/Accessibility.h"
#include "win/windows/Unit1.h"
#include "win/windows/Unit2.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // The floating-point environment and the decimal mark are set before any window or text is
    // made.
    InitFloatingPointEnvironment();
    LoadDecimalMark();

    StartApplication(instance);
    StartAccessibility();

    Program& program = TheProgram();
    // If a step returns false, the short-circuit skips the steps after it. Any windows already
    // made are then destroyed, and the process exits with 1.
    if (!program.RunStartupStep("TForm1 creation",
                                [&] {
                                    Form1 = new TForm1(program);
                                    FailInTestBuild();
                                }) ||
        !program.RunStartupStep("TForm2 creation", [&] { Form2 = new TForm2(program); })) {
        DestroyWindows();
        return 1;
    }

    const int exitCode = RunMessageLoop();

    DestroyWindows();
    // Accessibility stops after the windows are gone, the reverse of the start-up order.
    StopAccessibility();
    return exitCode;
}
