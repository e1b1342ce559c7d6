// The program's title, derived from its executable's file name: it names the program to the
// desktop and captions every error box.
#pragma once

#include <string>

// `path` in UTF-8: everything after the last `separator` ('/' on Linux, '\\' on Windows), cut at
// its first '.', with every character after the first (a whole UTF-8 sequence) passed through
// `lowerCase`. "/opt/SAMPLE.EXE" gives "Sample", "Two.Parts.exe" gives "Two".
std::string TitleFromExecutablePath(const std::string& path, char separator,
                                    std::string (*lowerCase)(const std::string&));
