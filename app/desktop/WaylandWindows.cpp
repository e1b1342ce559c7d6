#include "app/desktop/WaylandWindows.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

namespace {

// Qt gives a window with a parent widget that parent's window as transient parent; the Wayland
// plugin passes it to the compositor when the native window is shown. The show event comes
// first, so the link is cut there, every time.
class WithoutTransientParent : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            QWindow* window = static_cast<QWidget*>(watched)->windowHandle();
            if (window && window->transientParent())
                window->setTransientParent(nullptr);
        }
        return false;
    }
};

} // namespace

void ShowAsOwnToplevelOnWayland(QWidget* window) {
    if (!OnWayland())
        return;
    window->installEventFilter(new WithoutTransientParent(window));
}

QWidget* DialogParent(QWidget* active) {
    if (!active || !OnWayland())
        return nullptr;
    return active->window();
}
