// The start-up and shutdown around the message loop.
#pragma once

#include "program/Program.h"

class QApplication;

// The program behind the windows, one for the process: created on first use, which comes after
// StartApplication has set the program's title.
Program& TheProgram();

// Everything start-up does once the application object exists: the title, the window class the
// task bar groups by, the icon, the locale watch and the end of the desktop session.
void StartApplication(QApplication& application);

// Runs the message loop until the quit request and returns its exit code. The program also ends
// with exit code 0, from inside the loop, when the desktop session ends and takes the X server.
int RunMessageLoop();

// The end of the program's windows: both are hidden, then the graph window is destroyed before
// the main window with its calculation state. Form1 and Form2 are null afterwards.
void DestroyWindows();
