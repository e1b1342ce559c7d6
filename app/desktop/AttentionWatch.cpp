/*
 * On X11, a native event filter strips the demands-attention mark from a program window whenever
 * the window manager sets it while one of the program's windows has the focus.
 * RefuseAttentionWhileFocused creates the filter once, as a child of the application object. The
 * filter looks up its atoms at construction and passes every event on.
 */
#include "app/desktop/AttentionWatch.h"

#include "app/desktop/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWindow>

namespace {

bool IsProgramWindow(xcb_window_t id) {
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        // handle() is null until the platform window exists, and checking it first keeps winId()
        // from creating one.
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
        // The window's stored state list is read back before the removal is asked for, since a new
        // _NET_WM_STATE value may hold other states only.
        if (change->atom == state_ && change->state == XCB_PROPERTY_NEW_VALUE &&
            QGuiApplication::focusWindow() && IsProgramWindow(change->window) &&
            DemandsAttention(change->window))
            X11AskToRemoveState(connection_, change->window, state_, attention_);
        return false;
    }

private:
    bool DemandsAttention(xcb_window_t window) const {
        return X11Holds(X11AtomsIn(connection_, window, state_), attention_);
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
