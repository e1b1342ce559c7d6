// Risonanza: a teaching program about the series RLC circuit driven by a sinusoidal voltage.

#include "app/Application.h"
#include "app/StartupFailure.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "base/FloatEnvironment.h"
#include "numtext/NumText.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    InitFloatingPointEnvironment();
    LoadDecimalMark();

    QApplication application(argc, argv);
    StartApplication(application);

    if (!RunStartupStep("TForm1 creation", [] { Form1 = new TForm1(); }) ||
        !RunStartupStep("TForm2 creation", [] { Form2 = new TForm2(Form1); }))
        return 1;

    const int exitCode = RunMessageLoop();

    DestroyWindows();
    return exitCode;
}
