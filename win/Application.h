// The application: its title, the message loop, and the end of the program's windows.
#pragma once

#include "program/Program.h"

#include <windows.h>

// The program behind the windows, one for the process.
Program& TheProgram();

// Computes the title from the executable's file name and creates the application window with the
// task-bar entry.
void StartApplication(HINSTANCE instance);

// Runs the message loop until the quit request and returns its exit code.
int RunMessageLoop();

// Both windows are hidden, then the graph window is destroyed before the main window, then the
// application window.
void DestroyWindows();
