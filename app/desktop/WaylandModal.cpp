#include "app/desktop/WaylandModal.h"

#include "app/desktop/WaylandConnection.h"
#include "app/desktop/WaylandWindows.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

namespace {

// GTK's shell extension, as much of it as the program speaks: a surface's GTK object, marked
// modal, then released. Requests and events are listed in the compositor's order, since a
// message is known by its place.
extern const wl_interface GtkSurface;

const wl_interface* noTypes[6] = {};
const wl_interface* getGtkSurfaceTypes[] = {&GtkSurface, &wl_surface_interface};

const wl_message shellRequests[] = {
    {"get_gtk_surface", "no", getGtkSurfaceTypes},
    {"set_startup_id", "?s", noTypes},
    {"system_bell", "?o", noTypes},
    {"notify_launch", "3s", noTypes},
};
const wl_message shellEvents[] = {{"capabilities", "u", noTypes}};
const wl_interface GtkShell = {"gtk_shell1", 4, 4, shellRequests, 1, shellEvents};

const wl_message surfaceRequests[] = {
    {"set_dbus_properties", "?s?s?s?s?s?s", noTypes},
    {"set_modal", "", noTypes},
    {"unset_modal", "", noTypes},
    {"present", "u", noTypes},
    {"request_focus", "3?s", noTypes},
    {"release", "4", noTypes},
};
const wl_message surfaceEvents[] = {{"configure", "a", noTypes},
                                    {"configure_edges", "2a", noTypes}};
const wl_interface GtkSurface = {"gtk_surface1", 4, 6, surfaceRequests, 2, surfaceEvents};

constexpr uint32_t GetGtkSurface = 0;
constexpr uint32_t SetModal = 1;
constexpr uint32_t Present = 3;
constexpr uint32_t Release = 5;
constexpr uint32_t ReleaseSince = 4;

// The compositor's GTK shell on Qt's connection, bound once.
class Shell {
public:
    static Shell* Get() {
        static Shell* const shell = []() -> Shell* {
            WaylandConnection* connection = WaylandConnection::Get();
            wl_proxy* bound = connection ? connection->Bind(GtkShell) : nullptr;
            return bound ? new Shell(connection, bound) : nullptr;
        }();
        return shell;
    }

    // Marks `surface` modal; returns its GTK object, for Forget.
    wl_proxy* MarkModal(wl_surface* surface) {
        wl_proxy* gtkSurface =
            wl_proxy_marshal_flags(shell, GetGtkSurface, &GtkSurface, version, 0, nullptr, surface);
        wl_proxy_marshal_flags(gtkSurface, SetModal, nullptr, version, 0);
        connection->Flush();
        return gtkSurface;
    }

    // Brings the surface of `gtkSurface` to the front with the keyboard. Time 0 stands for now,
    // so that the compositor weighs the request against no earlier input.
    void Raise(wl_proxy* gtkSurface) {
        wl_proxy_marshal_flags(gtkSurface, Present, nullptr, version, 0, 0u);
        connection->Flush();
    }

    void Forget(wl_proxy* gtkSurface) {
        if (version >= ReleaseSince)
            wl_proxy_marshal_flags(gtkSurface, Release, nullptr, version, WL_MARSHAL_FLAG_DESTROY);
        else
            wl_proxy_destroy(gtkSurface);
        connection->Flush();
    }

private:
    Shell(WaylandConnection* theConnection, wl_proxy* bound)
        : connection(theConnection), shell(bound), version(wl_proxy_get_version(bound)) {}

    WaylandConnection* const connection;
    wl_proxy* const shell;
    const uint32_t version;
};

// Marks the dialog's surface modal once the compositor has its window, which is when Qt first
// hears that it is exposed; a hidden dialog loses its surface, so each showing marks anew.
class ModalMark : public QObject {
public:
    explicit ModalMark(QWidget* dialog) : QObject(dialog) {
        setObjectName(Name);
        dialog->installEventFilter(this);
    }
    ~ModalMark() override { Unmark(); }

    static constexpr const char* Name = "WaylandModalMark";

    void Present() {
        if (gtkSurface)
            Shell::Get()->Raise(gtkSurface);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            if (watched != parent())
                break;
            if (QWindow* window = static_cast<QWidget*>(watched)->windowHandle()) {
                window->removeEventFilter(this);
                window->installEventFilter(this);
            }
            break;
        case QEvent::Expose:
            if (auto* window = qobject_cast<QWindow*>(watched); window && window->isExposed())
                Mark(window);
            break;
        case QEvent::Hide:
            if (watched == parent())
                Unmark();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Mark(QWindow* window) {
        Shell* shell = Shell::Get();
        if (!shell)
            return;
        auto* surface = static_cast<wl_surface*>(
            QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window));
        if (!surface || surface == marked)
            return;
        Unmark();
        gtkSurface = shell->MarkModal(surface);
        marked = surface;
    }

    void Unmark() {
        if (gtkSurface)
            Shell::Get()->Forget(gtkSurface);
        gtkSurface = nullptr;
        marked = nullptr;
    }

    wl_surface* marked = nullptr;
    wl_proxy* gtkSurface = nullptr;
};

} // namespace

void DeclareModalOnWayland(QWidget* dialog) {
    if (OnWayland())
        new ModalMark(dialog);
}

void PresentModalOnWayland(QWidget* dialog) {
    if (auto* mark = dialog->findChild<QObject*>(ModalMark::Name, Qt::FindDirectChildrenOnly))
        static_cast<ModalMark*>(mark)->Present();
}
