// A private Wayland desktop for one test run: Xvfb on a free display and weston on it, through
// weston's X11 backend with the pixman renderer. Unlike the headless backend, it gives weston a
// seat (keyboard, pointer, clipboard), and xdotool on the X display reaches the Wayland clients
// as real input. weston runs with --debug, so weston-screenshooter can read its output. Both
// servers end with the test process.
#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/types.h>

class PrivateWeston {
public:
    PrivateWeston() = default;
    PrivateWeston(const PrivateWeston&) = delete;
    PrivateWeston& operator=(const PrivateWeston&) = delete;
    ~PrivateWeston();

    // Starts both servers; on failure returns false and says why in *error.
    bool Start(int width, int height, QString* error);

    // What a Wayland client needs in its environment: XDG_RUNTIME_DIR and WAYLAND_DISPLAY.
    QString RuntimeDir() const { return runtime.path(); }
    QString Socket() const { return QStringLiteral("wayland-risonanza"); }
    QString XDisplay() const { return QStringLiteral(":%1").arg(display); }

    // The compositor's whole output, or a null image if weston-screenshooter failed.
    QImage Screenshot() const;

    // Runs a program against the desktop (both displays set) and returns its standard output;
    // *ok tells whether it ended normally with code 0 within 30 s.
    QByteArray Run(const QString& program, const QStringList& arguments, bool* ok) const;

private:
    QTemporaryDir runtime{QDir::tempPath() + "/weston-test-XXXXXX"};
    int display = -1;
    pid_t xvfb = -1;
    pid_t weston = -1;
};
