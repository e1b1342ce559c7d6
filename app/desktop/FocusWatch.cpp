/*
 * Reports the windowing system's focus changes into the program's windows by one of two routes: on
 * X11 a native event filter reacts to FocusIn events, and on Wayland Qt's focusWindowChanged
 * signal with a non-null window. Either way the callback is queued on the application with a
 * zero-delay timer, so it runs after the current event. Elsewhere nothing is installed and a later
 * call may try again.
 */
#include "app/desktop/FocusWatch.h"

#include "app/desktop/WaylandWindows.h"
#include "app/desktop/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace {

// A child of the application object, so that it goes with it and takes its filter out.
class FocusInWatch : public QObject, public QAbstractNativeEventFilter {
public:
    FocusInWatch(std::function<void()> onFocus, QObject* application)
        : QObject(application), given(std::move(onFocus)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The high bit marks an event sent by another client, and masking it lets those count too.
        if ((event->response_type & 0x7f) != XCB_FOCUS_IN)
            return false;
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
        // Grabs (a window manager's key bindings, a menu) move no focus of their own.
        if (focus->mode == XCB_NOTIFY_MODE_GRAB || focus->mode == XCB_NOTIFY_MODE_UNGRAB)
            return false;
        QTimer::singleShot(0, qApp, given);
        return false;
    }

private:
    std::function<void()> given;
};

} // namespace

void WatchFocus(std::function<void()> given) {
    static bool installed = false;
    if (installed)
        return;
    QCoreApplication* application = QCoreApplication::instance();
    if (X11Connection()) {
        application->installNativeEventFilter(new FocusInWatch(std::move(given), application));
    } else if (OnWayland()) {
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, application,
                         [given = std::move(given)](QWindow* focus) {
                             if (focus)
                                 QTimer::singleShot(0, qApp, given);
                         });
    } else {
        return;
    }
    installed = true;
}
