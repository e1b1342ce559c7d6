// The program's title, derived from the executable's file name: it captions every error box and
// names the program to the desktop.
#pragma once

#include <QString>

// Names the program to the desktop and captions every error box. Set once, at start-up.
extern QString ApplicationTitle;

// The path of the running executable, as the system reports it, cut to 255 bytes.
QString ExecutablePath();

// The title of the executable at `path` (TitleFromExecutablePath), lowered by Unicode's rules:
// "/opt/SAMPLE.EXE" gives "Sample", "/bin/ÀRÈA" gives "Àrèa".
QString ProgramTitle(const QString& path);
