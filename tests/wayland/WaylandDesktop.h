// The Wayland desktop the test runs on, started around it by the test harness: weston on a private
// Xvfb, through weston's X11 backend (python3 -m harness --desktop weston), with --debug, so that
// weston-screenshooter can read its output; or mutter or kwin_wayland nested in an X window there
// (--desktop mutter_wayland, --desktop kwin_wayland), whose output that window shows. On each,
// input on the X display reaches the Wayland clients as real input. Read from the environment
// before the application takes it over.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

class WaylandDesktop {
public:
    // The desktop named by WAYLAND_DISPLAY, XDG_RUNTIME_DIR, DISPLAY and the harness's
    // RISONANZA_WAYLAND_COMPOSITOR; false if one is unset.
    bool FromEnvironment(QString* error);

    // "weston", "mutter" or "kwin", as the harness says.
    QString Compositor() const { return compositor; }

    // The compositor's whole output, or a null image if it could not be read.
    QImage Screenshot() const;

    // Runs a program against the desktop (both displays set) and returns its standard output;
    // *ok tells whether it ended normally with code 0 within 60 s.
    QByteArray Run(const QString& program, const QStringList& arguments, bool* ok) const;

private:
    QString runtimeDir;
    QString socket;
    QString xDisplay;
    QString compositor;
    // The X window that shows a nested compositor's output; empty for weston.
    QString outputWindow;
};
