// The application: its title, the hidden window that carries the program's one task-bar entry and
// owns both windows, the message loop, the quit request, and the end of the program.
#pragma once

#include <windows.h>

#include <string>

class TForm;

extern HINSTANCE Instance;

// Names the program to the desktop and captions every error box: the executable's file name up to
// its first ".", all but its first character in lower case.
extern std::wstring ApplicationTitle;

// Computes the title and creates the application window with the task-bar entry.
void StartApplication(HINSTANCE instance);
HWND ApplicationWindow();

// Asks the message loop to end with exit code 0 and returns at once.
void RequestQuit();

// Runs the message loop until the quit request and returns its exit code.
int RunMessageLoop();

// Both windows are hidden, then the graph window is destroyed before the main window, then the
// application window.
void DestroyWindows();

// Minimizing the main window minimizes the program: the task-bar entry is minimized and both
// windows are hidden until it is restored.
void MinimizeProgram();

// Called by a window when it is activated: the one to activate again after a restore.
void FormActivated(TForm* form);

// WM_QUERYENDSESSION and WM_ENDSESSION, for any of the program's windows: the program agrees at
// once, and ends with exit code 0 when the session ends.
LRESULT SessionEnding(UINT message, WPARAM wParam);
