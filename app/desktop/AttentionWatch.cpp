#include "app/desktop/AttentionWatch.h"

#include "app/desktop/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWindow>

namespace {

bool IsProgramWindow(xcb_window_t id) {
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->handle() && static_cast<xcb_window_t>(window->winId()) == id)
            return true;
    }
    return false;
}

// A child of the application object, so that it goes with it and takes its filter out.
class AttentionWatch : public QObject, public QAbstractNativeEventFilter {
public:
    AttentionWatch(xcb_connection_t* connection, QObject* application)
        : QObject(application), connection_(connection),
          state_(X11Atom(connection, "_NET_WM_STATE")),
          attention_(X11Atom(connection, "_NET_WM_STATE_DEMANDS_ATTENTION")) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        const xcb_property_notify_event_t* change = X11PropertyChange(eventType, message);
        if (!change)
            return false;
        if (change->atom == state_ && change->state == XCB_PROPERTY_NEW_VALUE &&
            QGuiApplication::focusWindow() && IsProgramWindow(change->window) &&
            DemandsAttention(change->window))
            AskForNoAttention(change->window);
        return false;
    }

private:
    bool DemandsAttention(xcb_window_t window) const {
        return X11Holds(X11AtomsIn(connection_, window, state_), attention_);
    }

    // EWMH: a client changes the state of a mapped window through the root window.
    void AskForNoAttention(xcb_window_t window) const {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = state_;
        message.data.data32[0] = 0; // _NET_WM_STATE_REMOVE
        message.data.data32[1] = attention_;
        message.data.data32[3] = 1; // from an application
        xcb_send_event(connection_, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

    xcb_connection_t* const connection_;
    const xcb_atom_t state_;
    const xcb_atom_t attention_;
};

} // namespace

void RefuseAttentionWhileFocused() {
    static bool installed = false;
    xcb_connection_t* connection = X11Connection();
    if (installed || !connection)
        return;
    QCoreApplication* application = QCoreApplication::instance();
    application->installNativeEventFilter(new AttentionWatch(connection, application));
    installed = true;
}
