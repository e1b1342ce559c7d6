// The font probe: a WH_CALLWNDPROC hook that answers winread's probe message in the probed
// program's thread with the LOGFONT of the control it was sent to (FontProbe.h).

#include "FontProbe.h"

extern "C" __declspec(dllexport) LRESULT CALLBACK
    FontProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT probe = RegisterWindowMessageW(kFontProbeMessage);
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == probe) {
        if (HANDLE memory = OpenFileMappingW(FILE_MAP_WRITE, FALSE, kFontProbeMemory)) {
            if (void* view = MapViewOfFile(memory, FILE_MAP_WRITE, 0, 0, sizeof(FontProbeResult))) {
                auto* result = static_cast<FontProbeResult*>(view);
                const auto font =
                    reinterpret_cast<HFONT>(SendMessageW(message->hwnd, WM_GETFONT, 0, 0));
                result->found = font && GetObjectW(font, sizeof result->font, &result->font) ==
                                            sizeof result->font;
                UnmapViewOfFile(view);
            }
            CloseHandle(memory);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
