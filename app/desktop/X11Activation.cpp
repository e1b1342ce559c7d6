#include "app/desktop/X11Activation.h"

#include "app/desktop/X11Connection.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <qpa/qplatformnativeinterface.h>

namespace {

// The server's present time, which Qt reads with a round trip. The time of the user's last key or
// click in the program may be older than the window manager's own activation of the owned window
// that followed it (after an error box closes), and the window manager refuses a request older
// than the active window's.
std::uint32_t ServerTimeNow(QWindow* window) {
    void* time = QGuiApplication::platformNativeInterface()->nativeResourceForScreen(
        "gettimestamp", window->screen());
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(time));
}

} // namespace

bool ActivateOwnerOnX11(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    QWindow* target = window->windowHandle();
    QWindow* focused = QGuiApplication::focusWindow();
    if (!connection || !target || !focused || focused == target || !target->isAncestorOf(focused))
        return false;
    const xcb_atom_t activeWindow = X11Atom(connection, "_NET_ACTIVE_WINDOW");
    if (!X11Holds(
            X11AtomsIn(connection, X11Root(connection), X11Atom(connection, "_NET_SUPPORTED")),
            activeWindow))
        return false;
    const std::uint32_t fromApplication = 1;
    X11AskWindowManager(connection, static_cast<xcb_window_t>(target->winId()), activeWindow,
                        {fromApplication, ServerTimeNow(target),
                         static_cast<std::uint32_t>(focused->winId()), 0, 0});
    return true;
}
