/*
 * Writes X11 window properties straight over Qt's xcb connection: WM_TRANSIENT_FOR ties a shown
 * window to its owner, and _NET_WM_STATE with the skip-taskbar atom goes on a window before it is
 * shown. Both functions return with no effect on any platform but xcb. Each flushes the connection
 * so the window manager gets the property at once, not with Qt's next request.
 */
#include "app/OwnedWindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

// Null when there is no X server to write to; both callers then do nothing.
xcb_connection_t* X11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr; // other platforms (offscreen, Wayland) have no X properties to write
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Looks the atom up by name, creating it if absent (only_if_exists is 0). A failed request gives
// XCB_ATOM_NONE. The reply is allocated by xcb and freed here.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

} // namespace

void MarkOwnedAfterShow(QWidget* window, QWidget* owner) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window->isWindow() || !owner)
        return;
    // The owner's top-level window is written even when `owner` is a child widget; winId creates
    // the native window if it has none yet.
    const xcb_window_t ownerId = static_cast<xcb_window_t>(owner->window()->winId());
    // One 32-bit value of type WINDOW, replacing any owner written before.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &ownerId);
    xcb_flush(connection);
}

void MarkSkipTaskbarBeforeShow(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window->isWindow() || window->isVisible())
        return;
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    // The window is withdrawn here, so the desktop has dropped whatever state it had.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), state, XCB_ATOM_ATOM, 32, 1,
                        &skipTaskbar);
    xcb_flush(connection);
}
