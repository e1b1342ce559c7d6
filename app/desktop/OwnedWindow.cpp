#include "app/desktop/OwnedWindow.h"

#include "app/desktop/X11Connection.h"

#include <QWidget>

void KeepOffTaskbarBeforeShow(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window->isWindow() || window->isVisible())
        return;
    const xcb_atom_t state = X11Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t states[] = {X11Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 X11Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    if (state == XCB_ATOM_NONE || states[0] == XCB_ATOM_NONE || states[1] == XCB_ATOM_NONE)
        return;
    // The window is withdrawn here, so the desktop has dropped whatever state it had.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), state, XCB_ATOM_ATOM, 32, 2,
                        states);
    xcb_flush(connection);
}
