/*
 * Thin helpers over Qt's xcb connection: fetching the connection and root, interning atoms,
 * reading ATOM-list properties, recognising property-change events, and sending EWMH client
 * messages to the window manager. Each query blocks on its reply, and each reply is released with
 * free.
 */
#include "app/desktop/X11Connection.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

xcb_connection_t* X11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t X11Root(xcb_connection_t* connection) {
    // Takes the first screen listed in the connection setup.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

std::vector<xcb_atom_t> X11AtomsIn(xcb_connection_t* connection, xcb_window_t window,
                                   xcb_atom_t property) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 64);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::vector<xcb_atom_t> atoms;
    // A missing property or one of another format leaves the list empty.
    if (reply && reply->format == 32) {
        const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The value length is in bytes: 12 bytes give 3 atoms.
        atoms.assign(first, first + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return atoms;
}

bool X11Holds(const std::vector<xcb_atom_t>& atoms, xcb_atom_t atom) {
    return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

const xcb_property_notify_event_t* X11PropertyChange(const QByteArray& eventType, void* message) {
    if (eventType != "xcb_generic_event_t")
        return nullptr;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks events delivered through SendEvent; masking it lets those match too.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return nullptr;
    return static_cast<const xcb_property_notify_event_t*>(message);
}

void X11AskWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                         const std::array<std::uint32_t, 5>& data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    // EWMH requests go to the root window with these substructure masks and propagate off, so the
    // window manager receives them.
    xcb_send_event(connection, 0, X11Root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    // Flushed so the request leaves at once rather than at Qt's next flush.
    xcb_flush(connection);
}

void X11AskToRemoveState(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t netWmState,
                         xcb_atom_t state) {
    const std::uint32_t remove = 0;
    const std::uint32_t fromApplication = 1;
    // Action 0 removes, `state` is the first property, none is the second, and source 1 marks an
    // application.
    X11AskWindowManager(connection, window, netWmState, {remove, state, 0, fromApplication, 0});
}
