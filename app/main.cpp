// Risonanza: a teaching program about the series RLC circuit driven by a sinusoidal voltage.

#include "app/Application.h"
#include "app/failure/StartupFailure.h"
#include "app/windows/Unit1.h"
#include "app/windows/Unit2.h"
#include "base/FloatEnvironment.h"
#include "numtext/NumText.h"
#include "program/StartupFault.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    InitFloatingPointEnvironment();
    LoadDecimalMark();

    QApplication application(argc, argv);
    StartApplication(application);

    if (!RunStartupStep("TForm1 creation",
                        [] {
                            Form1 = new TForm1();
                            FailInTestBuild();
                        }) ||
        !RunStartupStep("TForm2 creation", [] { Form2 = new TForm2(Form1); })) {
        DestroyWindows();
        return 1;
    }

    const int exitCode = RunMessageLoop();

    DestroyWindows();
    return exitCode;
}
