#include "app/desktop/WaylandActivation.h"

#include "app/desktop/WaylandConnection.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <string>
#include <unistd.h>
#include <wayland-client.h>

namespace {

// xdg-activation, as much of it as the program speaks. Requests and events are listed in the
// protocol's order, since a message is known by its place.
extern const wl_interface Token;

const wl_interface* noTypes[2] = {};
const wl_interface* getTokenTypes[] = {&Token};
const wl_interface* activateTypes[] = {nullptr, &wl_surface_interface};
const wl_interface* setSerialTypes[] = {nullptr, &wl_seat_interface};
const wl_interface* setSurfaceTypes[] = {&wl_surface_interface};

const wl_message activationRequests[] = {
    {"destroy", "", noTypes},
    {"get_activation_token", "n", getTokenTypes},
    {"activate", "so", activateTypes},
};
const wl_interface Activation = {"xdg_activation_v1", 1, 3, activationRequests, 0, nullptr};

const wl_message tokenRequests[] = {
    {"set_serial", "uo", setSerialTypes},
    {"set_app_id", "s", noTypes},
    {"set_surface", "o", setSurfaceTypes},
    {"commit", "", noTypes},
    {"destroy", "", noTypes},
};
const wl_message tokenEvents[] = {{"done", "s", noTypes}};
const wl_interface Token = {"xdg_activation_token_v1", 1, 5, tokenRequests, 1, tokenEvents};

constexpr uint32_t GetActivationToken = 1;
constexpr uint32_t ActivateSurface = 2;
constexpr uint32_t SetSerial = 0;
constexpr uint32_t SetAppId = 1;
constexpr uint32_t SetSurface = 2;
constexpr uint32_t Commit = 3;
constexpr uint32_t DestroyToken = 4;

// The serial of the user's latest press of a mouse button, or of a key going down or up, read
// from a pointer and a keyboard of the program's own on the compositor's seat. A button's release
// is left out: it is the press that a compositor weighs a request against.
class LatestPress {
public:
    explicit LatestPress(wl_seat* seat) {
        static const wl_seat_listener listener = [] {
            wl_seat_listener events{};
            events.capabilities = Capabilities;
            return events;
        }();
        wl_seat_add_listener(seat, &listener, this);
    }

    uint32_t Serial() const { return serial; }

private:
    static void Capabilities(void* data, wl_seat* seat, uint32_t capabilities) {
        auto* self = static_cast<LatestPress*>(data);
        if ((capabilities & WL_SEAT_CAPABILITY_POINTER) && !self->pointer) {
            static const wl_pointer_listener listener = [] {
                wl_pointer_listener events{};
                events.enter = Enter;
                events.leave = Leave;
                events.motion = Motion;
                events.button = Button;
                events.axis = Axis;
                return events;
            }();
            self->pointer = wl_seat_get_pointer(seat);
            wl_pointer_add_listener(self->pointer, &listener, self);
        }
        if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !self->keyboard) {
            static const wl_keyboard_listener listener = [] {
                wl_keyboard_listener events{};
                events.keymap = Keymap;
                events.enter = KeyboardEnter;
                events.leave = KeyboardLeave;
                events.key = Key;
                events.modifiers = Modifiers;
                return events;
            }();
            self->keyboard = wl_seat_get_keyboard(seat);
            wl_keyboard_add_listener(self->keyboard, &listener, self);
        }
    }

    static void Enter(void*, wl_pointer*, uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t) {}
    static void Leave(void*, wl_pointer*, uint32_t, wl_surface*) {}
    static void Motion(void*, wl_pointer*, uint32_t, wl_fixed_t, wl_fixed_t) {}
    static void Button(void* data, wl_pointer*, uint32_t serial, uint32_t, uint32_t,
                       uint32_t state) {
        if (state == WL_POINTER_BUTTON_STATE_PRESSED)
            static_cast<LatestPress*>(data)->serial = serial;
    }
    static void Axis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}

    static void Keymap(void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) { close(fd); }
    static void KeyboardEnter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}
    static void KeyboardLeave(void*, wl_keyboard*, uint32_t, wl_surface*) {}
    static void Key(void* data, wl_keyboard*, uint32_t serial, uint32_t, uint32_t, uint32_t) {
        static_cast<LatestPress*>(data)->serial = serial;
    }
    static void Modifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}

    wl_pointer* pointer = nullptr;
    wl_keyboard* keyboard = nullptr;
    uint32_t serial = 0;
};

class Activator {
public:
    // Null where the compositor does not offer the protocol.
    static Activator* Get() {
        static Activator* const activator = []() -> Activator* {
            WaylandConnection* connection = WaylandConnection::Get();
            if (!connection)
                return nullptr;
            wl_proxy* activation = connection->Bind(Activation);
            // Bound at version 1, the seat's pointer and keyboard send the events of version 1
            // only, all of which LatestPress takes.
            auto* seat = reinterpret_cast<wl_seat*>(connection->Bind(wl_seat_interface, 1));
            if (!activation || !seat)
                return nullptr;
            return new Activator(connection, activation, seat);
        }();
        return activator;
    }

    void Activate(QWindow* window) {
        wl_surface* target = SurfaceOf(window);
        if (!target)
            return;
        // Takes in the input read so far, among it the press that led here.
        connection->Flush();
        wl_proxy* token =
            wl_proxy_marshal_flags(activation, GetActivationToken, &Token, 1, 0, nullptr);
        if (latest.Serial() != 0)
            wl_proxy_marshal_flags(token, SetSerial, nullptr, 1, 0, latest.Serial(), seat);
        // The window that has the keyboard, to which the user's input went.
        if (wl_surface* asking = SurfaceOf(QGuiApplication::focusWindow()))
            wl_proxy_marshal_flags(token, SetSurface, nullptr, 1, 0, asking);
        const QString appId = QGuiApplication::desktopFileName();
        if (!appId.isEmpty())
            wl_proxy_marshal_flags(token, SetAppId, nullptr, 1, 0, appId.toUtf8().constData());
        static const TokenListener listener = {Done};
        std::string granted;
        wl_proxy_add_listener(
            token, reinterpret_cast<void (**)(void)>(const_cast<TokenListener*>(&listener)),
            &granted);
        wl_proxy_marshal_flags(token, Commit, nullptr, 1, 0);
        // The compositor answers a commit at once.
        connection->Roundtrip();
        wl_proxy_marshal_flags(token, DestroyToken, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
        if (!granted.empty())
            wl_proxy_marshal_flags(activation, ActivateSurface, nullptr, 1, 0, granted.c_str(),
                                   target);
        connection->Flush();
    }

private:
    struct TokenListener {
        void (*done)(void* data, wl_proxy* token, const char* text);
    };

    static void Done(void* data, wl_proxy*, const char* text) {
        *static_cast<std::string*>(data) = text;
    }

    Activator(WaylandConnection* theConnection, wl_proxy* theActivation, wl_seat* theSeat)
        : connection(theConnection), activation(theActivation), seat(theSeat), latest(theSeat) {
        // The program's queue is read at each turn of the event loop, so that the pointer's
        // motion does not pile up in it between two activations.
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, qApp,
                         [this] { connection->Flush(); });
        connection->Roundtrip();
    }

    static wl_surface* SurfaceOf(QWindow* window) {
        if (!window || !window->handle())
            return nullptr;
        return static_cast<wl_surface*>(
            QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window));
    }

    WaylandConnection* const connection;
    wl_proxy* const activation;
    wl_seat* const seat;
    LatestPress latest;
};

} // namespace

bool ActivateOnWayland(QWidget* window) {
    Activator* activator = Activator::Get();
    if (!activator)
        return false;
    activator->Activate(window->windowHandle());
    return true;
}
