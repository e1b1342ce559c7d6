// What winread and its font probe share: winread sends the probe message to a control of another
// program, the probe's hook (fontprobe.dll, which Windows loads into that program for the hook)
// sees it in the program's own thread, where the control's font can be read, and writes it into
// the shared memory named here. A font handle means nothing outside the process that made it, so
// it cannot be read from winread itself.
#pragma once

#include <windows.h>

inline constexpr wchar_t kFontProbeMessage[] = L"RisonanzaFontProbe";
inline constexpr wchar_t kFontProbeMemory[] = L"Local\\RisonanzaFontProbe";

struct FontProbeResult {
    BOOL found; // the control has a font of its own (WM_GETFONT)
    LOGFONTW font;
};
