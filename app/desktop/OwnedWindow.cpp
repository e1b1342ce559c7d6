#include "app/desktop/OwnedWindow.h"

#include "app/desktop/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Learnt from the window manager the first time it frames a window kept off the task bar without
// offering to minimize it; from then on the program's windows stay off the pager only.
bool minimizeNeedsTaskbar = false;

// Reads the actions the window manager allows a window kept off the task bar as it announces
// them. Where they lack minimizing, asks the window manager to put the window on the task bar;
// if minimizing is still not allowed once it has, shows the window anew: some window managers
// (xfwm4) work out a window's allowed actions only when they frame it. Those that work them out
// again (mutter) keep the window as it is, which matters since mutter 48 now and then leaves a
// window shown anew at once unmapped. A child of the application object, so that it goes with
// it and takes its filter out.
class AllowedActionsWatch : public QObject, public QAbstractNativeEventFilter {
public:
    AllowedActionsWatch(xcb_connection_t* connection, QObject* application)
        : QObject(application), connection_(connection),
          allowed_(X11Atom(connection, "_NET_WM_ALLOWED_ACTIONS")),
          minimize_(X11Atom(connection, "_NET_WM_ACTION_MINIMIZE")),
          state_(X11Atom(connection, "_NET_WM_STATE")),
          skipTaskbar_(X11Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR")) {}

    void Watch(QWidget* window) {
        if (std::find(watched_.begin(), watched_.end(), window) == watched_.end())
            watched_.emplace_back(window);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        const xcb_property_notify_event_t* change = X11PropertyChange(eventType, message);
        if (!change)
            return false;
        // What follows is done once the X event is handled.
        if (change->atom == allowed_ && change->state == XCB_PROPERTY_NEW_VALUE &&
            !minimizeNeedsTaskbar && Minimizable(change->window) == std::optional(false)) {
            minimizeNeedsTaskbar = true;
            askedForTaskbar_ = change->window;
            QTimer::singleShot(0, this, [this, window = change->window] {
                X11AskToRemoveState(connection_, window, state_, skipTaskbar_);
            });
        } else if (change->atom == state_ && change->state == XCB_PROPERTY_NEW_VALUE &&
                   askedForTaskbar_ == change->window &&
                   !X11Holds(X11AtomsIn(connection_, change->window, state_), skipTaskbar_)) {
            // The window manager has put the window on the task bar, and set the actions it
            // allows with it.
            askedForTaskbar_ = XCB_WINDOW_NONE;
            QTimer::singleShot(0, this, [this, window = change->window] {
                if (!X11Holds(X11AtomsIn(connection_, window, allowed_), minimize_))
                    Withdraw(window);
            });
        } else if (change->atom == state_ && change->state == XCB_PROPERTY_DELETE && withdrawn_ &&
                   static_cast<xcb_window_t>(withdrawn_->winId()) == change->window) {
            // The window manager has let the window go, and dropped its state with it.
            QTimer::singleShot(0, this, [this] { ShowAgain(); });
        }
        return false;
    }

private:
    QWidget* Watched(xcb_window_t id) const {
        for (const QPointer<QWidget>& window : watched_) {
            if (window && static_cast<xcb_window_t>(window->winId()) == id)
                return window;
        }
        return nullptr;
    }

    // Whether the window manager lets the user minimize the watched window `id`, kept off the
    // task bar; nothing when it is not such a window, or the window manager says nothing.
    std::optional<bool> Minimizable(xcb_window_t id) const {
        if (!Watched(id) || !X11Holds(X11AtomsIn(connection_, id, state_), skipTaskbar_))
            return std::nullopt;
        const std::vector<xcb_atom_t> actions = X11AtomsIn(connection_, id, allowed_);
        if (actions.empty())
            return std::nullopt;
        return X11Holds(actions, minimize_);
    }

    void Withdraw(xcb_window_t id) {
        QWidget* window = Watched(id);
        if (!window || !window->isVisible() || window->isMinimized())
            return;
        withdrawn_ = window;
        wasActive_ = window->isActiveWindow();
        window->hide();
    }

    void ShowAgain() {
        const QPointer<QWidget> window = std::exchange(withdrawn_, nullptr);
        if (!window || window->isVisible())
            return;
        window->show();
        if (wasActive_) {
            window->raise();
            window->activateWindow();
        }
    }

    xcb_connection_t* const connection_;
    const xcb_atom_t allowed_;
    const xcb_atom_t minimize_;
    const xcb_atom_t state_;
    const xcb_atom_t skipTaskbar_;
    std::vector<QPointer<QWidget>> watched_;
    // The window the window manager was asked to put on the task bar, until it has.
    xcb_window_t askedForTaskbar_ = XCB_WINDOW_NONE;
    // The window hidden to be shown again once the window manager has let it go.
    QPointer<QWidget> withdrawn_;
    bool wasActive_ = false;
};

// Watches the allowed actions of `window` from now on.
void WatchAllowedActions(xcb_connection_t* connection, QWidget* window) {
    static AllowedActionsWatch* watch = nullptr;
    if (!watch) {
        QCoreApplication* application = QCoreApplication::instance();
        watch = new AllowedActionsWatch(connection, application);
        application->installNativeEventFilter(watch);
    }
    watch->Watch(window);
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
    WatchAllowedActions(connection, window);
    // The window is withdrawn here, so the desktop has dropped whatever state it had.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), state, XCB_ATOM_ATOM, 32,
                        minimizeNeedsTaskbar ? 1 : 2, states);
    xcb_flush(connection);
}
