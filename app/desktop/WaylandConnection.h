// The program's own use of Qt's Wayland connection: the protocol extensions it speaks itself.
#pragma once

#include <cstdint>

struct wl_display;
struct wl_interface;
struct wl_proxy;

class WaylandConnection {
public:
    // The connection when the program runs as a Wayland client; null otherwise.
    static WaylandConnection* Get();

    // Binds, on the program's queue, the compositor's global of `interface` (the first, if it
    // offers several) at the highest version both sides know, and at most `highest`; null when
    // the compositor offers none.
    wl_proxy* Bind(const wl_interface& interface, uint32_t highest = UINT32_MAX);

    // Whether the compositor offers a global of the interface so named.
    bool Offers(const char* interface);

    // Sends the program's requests now, not when Qt next flushes, and handles the events that
    // have come for the program's own objects.
    void Flush();

    // Sends the program's requests and waits until the compositor has answered them all.
    void Roundtrip();

private:
    struct Global {
        uint32_t name = 0; // none
        uint32_t version = 0;
    };

    // The compositor's first global of `interface`, named by a new registry, `*globals`.
    Global Find(const char* interface, struct wl_registry** globals);

    WaylandConnection(wl_display* display, struct wl_event_queue* queue);

    wl_display* const display;
    // The program's objects have a queue of their own, which only the program reads, so that Qt
    // never meets events it does not know.
    struct wl_event_queue* const queue;
};
