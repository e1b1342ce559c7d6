// The program's connection to the X server, for what Qt does not offer on X11.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>
#include <xcb/xcb.h>

// The connection, or null on platforms without X (offscreen, Wayland).
xcb_connection_t* X11Connection();

// The root window of the connection's screen.
xcb_window_t X11Root(xcb_connection_t* connection);

// The atom named `name`, or XCB_ATOM_NONE when the server cannot give it.
xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name);

// The atoms an ATOM-typed property of `window` holds (empty when it has none).
std::vector<xcb_atom_t> X11AtomsIn(xcb_connection_t* connection, xcb_window_t window,
                                   xcb_atom_t property);

// Whether `atoms` holds `atom`.
bool X11Holds(const std::vector<xcb_atom_t>& atoms, xcb_atom_t atom);

// The property change a native event is (for a native event filter), or null for any other.
const xcb_property_notify_event_t* X11PropertyChange(const QByteArray& eventType, void* message);

// Sends the window manager the EWMH request `type` about `window`, with `data`: EWMH has a client
// ask through the root window.
void X11AskWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                         const std::array<std::uint32_t, 5>& data);

// Asks the window manager to take `state` (an atom of _NET_WM_STATE, here `netWmState`) from the
// mapped `window`: EWMH has a client change a mapped window's state through the root window.
void X11AskToRemoveState(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t netWmState,
                         xcb_atom_t state);
