// The end of the desktop session. Logging off sends SIGTERM or SIGHUP, or takes the X server
// away; either way the program agrees at once and ends normally, with exit code 0.
#pragma once

class QApplication;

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
