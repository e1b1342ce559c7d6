/*
 * Keeps a private event queue on Qt's Wayland display and answers questions about the compositor's
 * globals through it. Get builds the single instance from Qt's native display, or yields null off
 * Wayland. Offers and Bind each go through Find, which makes a fresh registry on the private queue
 * and round-trips until every current global has been announced. Bind binds through that registry
 * before it is destroyed. Flush and Roundtrip drive the same queue, so events for objects bound
 * here are dispatched only by these calls.
 */
#include "app/desktop/WaylandConnection.h"

#include "app/desktop/WaylandWindows.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstring>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

namespace {

// Filled in by Announced with the first global whose interface name matches; a name of 0 means no
// match yet.
struct Wanted {
    const char* interface;
    uint32_t name = 0;
    uint32_t version = 0;
};

void Announced(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version) {
    auto* wanted = static_cast<Wanted*>(data);
    // The zero check keeps the first match, so later globals of the same interface are ignored.
    if (wanted->name == 0 && std::strcmp(interface, wanted->interface) == 0)
        *wanted = {wanted->interface, name, version};
}

// Removals are ignored because each registry lives only through one round trip.
void Removed(void*, wl_registry*, uint32_t) {}

} // namespace

WaylandConnection* WaylandConnection::Get() {
    // The static is initialised once, and its result, null included, is kept for the program's
    // life.
    static WaylandConnection* const connection = []() -> WaylandConnection* {
        if (!OnWayland())
            return nullptr;
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        auto* display =
            native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
                   : nullptr;
        if (!display)
            return nullptr;
        return new WaylandConnection(display, wl_display_create_queue(display));
    }();
    return connection;
}

WaylandConnection::WaylandConnection(wl_display* connection, wl_event_queue* ownQueue)
    : display(connection), queue(ownQueue) {}

bool WaylandConnection::Offers(const char* interface) {
    wl_registry* globals = nullptr;
    const bool offered = Find(interface, &globals).name != 0;
    // Find always sets `globals`, so the registry is destroyed whether or not a match was found.
    wl_registry_destroy(globals);
    return offered;
}

wl_proxy* WaylandConnection::Bind(const wl_interface& interface, uint32_t highest) {
    wl_registry* globals = nullptr;
    const Global found = Find(interface.name, &globals);
    wl_proxy* bound = nullptr;
    if (found.name != 0)
        bound = static_cast<wl_proxy*>(wl_registry_bind(
            globals, found.name, &interface,
            std::min({found.version, static_cast<uint32_t>(interface.version), highest})));
    wl_registry_destroy(globals);
    return bound;
}

WaylandConnection::Global WaylandConnection::Find(const char* interface, wl_registry** globals) {
    // A registry of its own for each question, which the caller drops once it has bound what it
    // needs from it.
    auto* onQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    // The wrapper puts the new registry on the private queue without moving the display itself off
    // the queue Qt reads.
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(onQueue), queue);
    *globals = wl_display_get_registry(onQueue);
    wl_proxy_wrapper_destroy(onQueue);
    // Static because the registry keeps a pointer to the listener beyond this call.
    static const wl_registry_listener listener = {Announced, Removed};
    Wanted wanted{interface};
    wl_registry_add_listener(*globals, &listener, &wanted);
    wl_display_roundtrip_queue(display, queue);
    return {wanted.name, wanted.version};
}

void WaylandConnection::Flush() {
    wl_display_flush(display);
    // Dispatches only events already read, without blocking.
    wl_display_dispatch_queue_pending(display, queue);
}

void WaylandConnection::Roundtrip() {
    wl_display_roundtrip_queue(display, queue);
}
