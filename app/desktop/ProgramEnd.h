// Every way the program ends normally, with exit code 0. Esci and closing the main window post
// the quit request. Logging off sends SIGTERM or SIGHUP, or takes the X server away; either way
// the program agrees at once. (A failure while start-up creates the windows ends it with exit
// code 1: Program::RunStartupStep.)
#pragma once

class QApplication;

// Asks the message loop to end with exit code 0 and returns at once.
void RequestQuit();

// Turns SIGTERM and SIGHUP into the quit request, handled by the message loop.
void QuitWhenTheSessionEnds(QApplication& application);

// While the message loop runs, an end of the program forced by the loss of the X server ends it
// with exit code 0 instead.
class DisplayEndIsNormal {
public:
    DisplayEndIsNormal();
    ~DisplayEndIsNormal();
    DisplayEndIsNormal(const DisplayEndIsNormal&) = delete;
    DisplayEndIsNormal& operator=(const DisplayEndIsNormal&) = delete;
};
