// The program's connection to the X server, for what Qt does not offer on X11.
#pragma once

#include <xcb/xcb.h>

// The connection, or null on platforms without X (offscreen, Wayland).
xcb_connection_t* X11Connection();

// The atom named `name`, or XCB_ATOM_NONE when the server cannot give it.
xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name);
