// The program's title, derived from the executable's file name: it captions every error box and
// names the program to the desktop.
#pragma once

#include <QString>

// Names the program to the desktop and captions every error box. Set once, at start-up.
extern QString ApplicationTitle;

// The path of the running executable, as the system reports it, cut to 255 bytes.
QString ExecutablePath();

// Everything after the last "/", cut at its first ".", with every character but the first in
// lower case: "/opt/SAMPLE.EXE" gives "Sample", "Two.Parts.exe" gives "Two".
QString TitleFromExecutablePath(const QString& path);
