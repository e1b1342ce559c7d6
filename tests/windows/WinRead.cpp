// Reads another program's windows in the same Wine prefix, as a test's eyes: what each control
// holds (WM_GETTEXT, answered by the control's own process), whether it is shown, where the
// window's client area lies on the screen, and which window is active and focused. An error box
// is read the same way, so no test depends on the clipboard.
//
// Usage:
//   winread list               every top-level window: handle, class, shown, caption
//   winread CAPTION [CLASS]    the top-level window with that caption (and class), with its
//   controls
// Output is UTF-8, one item a line; line breaks and backslashes in texts are escaped (\n, \r, \\).
// Exit code 1 when no such window exists.

#include <windows.h>

#include <cstdio>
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
              " focusid=" + std::to_string(thread.hwndFocus ? GetDlgCtrlID(thread.hwndFocus) : 0));

    std::vector<HWND> children;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    for (HWND child : children)
        Write("control " + std::to_string(GetDlgCtrlID(child)) + " " + Handle(child) + " class=" +
              Utf8(ClassOf(child)) + " visible=" + std::to_string(IsWindowVisible(child) ? 1 : 0) +
              " text=" + Utf8(TextOf(child)));
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2 || argc > 3) {
        Write("usage: winread list | winread CAPTION [CLASS]");
        return 2;
    }
    const std::wstring caption = argv[1];
    if (caption == L"list") {
        ListWindows();
        return 0;
    }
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
