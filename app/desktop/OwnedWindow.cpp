#include "app/desktop/OwnedWindow.h"

#include "app/desktop/X11Connection.h"

#include <QWidget>
#include <cstdlib>
#include <string>

namespace {

// The first window a WINDOW-typed property of `window` names, or XCB_WINDOW_NONE.
xcb_window_t WindowIn(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    xcb_window_t found = XCB_WINDOW_NONE;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
        found = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return found;
}

// The name the running window manager gives itself (EWMH), empty if none says.
std::string WindowManagerName(xcb_connection_t* connection) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t check = X11Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t manager = WindowIn(connection, root, check);
    if (manager == XCB_WINDOW_NONE || WindowIn(connection, manager, check) != manager)
        return {};
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, manager, X11Atom(connection, "_NET_WM_NAME"),
                         X11Atom(connection, "UTF8_STRING"), 0, 64);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::string name;
    if (reply && reply->format == 8)
        name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    return name;
}

// mutter, alone or under GNOME Shell, will not minimize a window kept off the task bar.
bool MinimizeNeedsTaskbar(xcb_connection_t* connection) {
    const std::string name = WindowManagerName(connection);
    return name.rfind("Mutter", 0) == 0 || name == "GNOME Shell";
}

} // namespace

void KeepOffTaskbarBeforeShow(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window->isWindow() || window->isVisible())
        return;
    const xcb_atom_t state = X11Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t states[] = {X11Atom(connection, "_NET_WM_STATE_SKIP_PAGER"),
                                 X11Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR")};
    if (state == XCB_ATOM_NONE || states[0] == XCB_ATOM_NONE || states[1] == XCB_ATOM_NONE)
        return;
    // The window is withdrawn here, so the desktop has dropped whatever state it had.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), state, XCB_ATOM_ATOM, 32,
                        MinimizeNeedsTaskbar(connection) ? 1 : 2, states);
    xcb_flush(connection);
}
