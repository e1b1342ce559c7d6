// Reads another program's windows in the same Wine prefix, as a test's eyes: what each control
// holds (WM_GETTEXT, answered by the control's own process), whether it is shown, where the
// window's client area lies on the screen, which window is active and focused, and the font the
// program gave each control (through fontprobe.dll beside winread.exe, FontProbe.h). An error box
// is read the same way, so no test depends on the clipboard to read it. Also the clipboard as
// Windows programs see it, which under Wine follows X's only once Wine has taken X's in.
//
// Usage:
//   winread list               every top-level window: handle, class, shown, caption
//   winread clipboard          the clipboard's text: clipboard TEXT (exit code 1 if none)
//   winread clipboard TEXT     puts TEXT on the clipboard (exit code 1 if it could not)
//   winread CAPTION [CLASS]    the top-level window with that caption (and class), with its
//   controls
// Each control's line is followed by its font's, when it has one of its own:
//   font ID height=H weight=W italic=0|1 face=FACE
// Output is UTF-8, one item a line; line breaks and backslashes in texts are escaped (\n, \r, \\).
// Exit code 1 when no such window exists.

#include "FontProbe.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Write(const std::string& line) {
    DWORD written = 0;
    const std::string text = line + "\n";
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

std::string Utf8(const std::wstring& text) {
    std::string escaped;
    for (wchar_t c : text) {
        if (c == L'\n')
            escaped += "\\n";
        else if (c == L'\r')
            escaped += "\\r";
        else if (c == L'\\')
            escaped += "\\\\";
        else {
            char bytes[8];
            const int n =
                WideCharToMultiByte(CP_UTF8, 0, &c, 1, bytes, sizeof bytes, nullptr, nullptr);
            escaped.append(bytes, n > 0 ? n : 0);
        }
    }
    return escaped;
}

// WM_GETTEXT with a bound on the wait: a program stuck in a handler must not hang the test.
std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return L"<no answer>";
    std::vector<wchar_t> buffer(length + 1);
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(),
                             reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG, 5000,
                             &copied))
        return L"<no answer>";
    return std::wstring(buffer.data(), copied);
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

std::wstring CaptionOf(HWND window) {
    wchar_t caption[512] = {};
    GetWindowTextW(window, caption, 512);
    return caption;
}

std::string Handle(HWND window) {
    char text[24];
    std::snprintf(text, sizeof text, "%llx",
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    return text;
}

// Reads the fonts of the controls of one window's thread through the probe's hook.
class FontProbe {
public:
    explicit FontProbe(HWND window) {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring dll = path;
        dll = dll.substr(0, dll.find_last_of(L'\\') + 1) + L"fontprobe.dll";
        module = LoadLibraryW(dll.c_str());
        const auto hookProc = module ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(
                                           GetProcAddress(module, "FontProbeHook")))
                                     : nullptr;
        memory = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                    sizeof(FontProbeResult), kFontProbeMemory);
        if (hookProc && memory)
            hook = SetWindowsHookExW(WH_CALLWNDPROC, hookProc, module,
                                     GetWindowThreadProcessId(window, nullptr));
    }
    ~FontProbe() {
        if (hook)
            UnhookWindowsHookEx(hook);
        if (memory)
            CloseHandle(memory);
        if (module)
            FreeLibrary(module);
    }
    FontProbe(const FontProbe&) = delete;
    FontProbe& operator=(const FontProbe&) = delete;

    // "height=H weight=W italic=I face=F", or empty when the control has no font of its own.
    std::string FontOf(HWND control) {
        if (!hook)
            return "";
        auto* result = static_cast<FontProbeResult*>(
            MapViewOfFile(memory, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(FontProbeResult)));
        if (!result)
            return "";
        *result = {};
        DWORD_PTR ignored = 0;
        std::string text;
        if (SendMessageTimeoutW(control, RegisterWindowMessageW(kFontProbeMessage), 0, 0,
                                SMTO_ABORTIFHUNG, 5000, &ignored) &&
            result->found) {
            const LOGFONTW& font = result->font;
            text = "height=" + std::to_string(font.lfHeight) +
                   " weight=" + std::to_string(font.lfWeight) +
                   " italic=" + std::to_string(font.lfItalic ? 1 : 0) +
                   " face=" + Utf8(font.lfFaceName);
        }
        UnmapViewOfFile(result);
        return text;
    }

private:
    HMODULE module = nullptr;
    HANDLE memory = nullptr;
    HHOOK hook = nullptr;
};

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> found;
    EnumWindows(
        [](HWND window, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

void ListWindows() {
    for (HWND window : TopLevelWindows())
        Write("top " + Handle(window) + " class=" + Utf8(ClassOf(window)) +
              " visible=" + std::to_string(IsWindowVisible(window) ? 1 : 0) +
              " caption=" + Utf8(CaptionOf(window)));
}

void DescribeWindow(HWND window) {
    RECT frame, client;
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    Write("window " + Handle(window) + " class=" + Utf8(ClassOf(window)) +
          " visible=" + std::to_string(IsWindowVisible(window) ? 1 : 0) +
          " iconic=" + std::to_string(IsIconic(window) ? 1 : 0) +
          " enabled=" + std::to_string(IsWindowEnabled(window) ? 1 : 0) +
          " owner=" + Handle(GetWindow(window, GW_OWNER)));
    Write("frame " + std::to_string(frame.left) + " " + std::to_string(frame.top) + " " +
          std::to_string(frame.right - frame.left) + " " +
          std::to_string(frame.bottom - frame.top));
    Write("client " + std::to_string(origin.x) + " " + std::to_string(origin.y) + " " +
          std::to_string(client.right) + " " + std::to_string(client.bottom));

    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread))
        Write("thread active=" + Handle(thread.hwndActive) + " focus=" + Handle(thread.hwndFocus) +
              " focusid=" + std::to_string(thread.hwndFocus ? GetDlgCtrlID(thread.hwndFocus) : 0) +
              " foreground=" + Handle(GetForegroundWindow()));

    std::vector<HWND> children;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    FontProbe fonts(window);
    for (HWND child : children) {
        const std::string id = std::to_string(GetDlgCtrlID(child));
        Write("control " + id + " " + Handle(child) + " class=" + Utf8(ClassOf(child)) +
              " visible=" + std::to_string(IsWindowVisible(child) ? 1 : 0) +
              " text=" + Utf8(TextOf(child)));
        if (const std::string font = fonts.FontOf(child); !font.empty())
            Write("font " + id + " " + font);
    }
}

// Positions and sizes in the screen's own pixels, as X has them: a process unaware of the screen's
// density gets them scaled to 96 dots per inch on a scaled screen (Wine 10 as Windows).
void ReadInScreenPixels() {
    using SetContextFunction = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    const auto setContext = reinterpret_cast<SetContextFunction>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    if (setContext)
        setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

// The clipboard's text, as a Windows program pastes it; false when there is none, or another
// program holds the clipboard open.
bool WriteClipboard() {
    if (!OpenClipboard(nullptr))
        return false;
    bool found = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            Write("clipboard " + Utf8(text));
            found = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return found;
}

// Puts `text` on the clipboard from inside Wine, where a copy the program makes replaces it
// without a trip through X's clipboard.
bool PutOnClipboard(const std::wstring& text) {
    if (!OpenClipboard(nullptr))
        return false;
    bool put = false;
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (EmptyClipboard()) {
        if (HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
            if (void* copy = GlobalLock(data)) {
                std::memcpy(copy, text.c_str(), bytes);
                GlobalUnlock(data);
                put = SetClipboardData(CF_UNICODETEXT, data) != nullptr;
            }
            if (!put)
                GlobalFree(data);
        }
    }
    CloseClipboard();
    return put;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    ReadInScreenPixels();
    if (argc < 2 || argc > 3) {
        Write("usage: winread list | winread clipboard [TEXT] | winread CAPTION [CLASS]");
        return 2;
    }
    const std::wstring caption = argv[1];
    if (caption == L"list") {
        ListWindows();
        return 0;
    }
    if (caption == L"clipboard")
        return (argc == 3 ? PutOnClipboard(argv[2]) : WriteClipboard()) ? 0 : 1;
    // A shown window first: a program may keep a hidden window with the same caption.
    HWND match = nullptr;
    for (HWND window : TopLevelWindows()) {
        if (CaptionOf(window) != caption || (argc == 3 && ClassOf(window) != argv[2]))
            continue;
        if (match == nullptr || (IsWindowVisible(window) && !IsWindowVisible(match)))
            match = window;
    }
    if (match == nullptr)
        return 1;
    DescribeWindow(match);
    return 0;
}
