// The hidden application window: of zero size, it carries the program's one task-bar entry,
// captioned with the title, and owns both windows. Minimizing the main window minimizes the
// program through it; the quit request ends the message loop.
#pragma once

#include "program/Program.h"

#include <windows.h>

// Creates the window and its task-bar entry with the program's title.
void CreateApplicationWindow(HINSTANCE instance, Program& program);
HWND ApplicationWindow();
void DestroyApplicationWindow();

// Asks the message loop to end with exit code 0 and returns at once.
void RequestQuit();

// The program's windows are hidden and the task-bar entry is minimized until it is restored; then
// those that were visible show again, and the one that was active comes to the front.
void MinimizeProgram();
