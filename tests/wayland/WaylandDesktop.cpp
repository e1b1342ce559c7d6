/*
 * Describes a desktop that the harness started, read from environment variables, and runs programs
 * against it. FromEnvironment must run first, since Run and Screenshot use the fields it fills.
 * Run works like PrivateWeston's, but waits up to 60 s. Screenshot takes one of two paths: an xwd
 * dump of the nested compositor's window decoded by FromXwd, or weston-screenshooter's PNG.
 */
#include "tests/wayland/WaylandDesktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QtEndian>

bool WaylandDesktop::FromEnvironment(QString* error) {
    runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    socket = qEnvironmentVariable("WAYLAND_DISPLAY");
    xDisplay = qEnvironmentVariable("DISPLAY");
    compositor = qEnvironmentVariable("RISONANZA_WAYLAND_COMPOSITOR");
    outputWindow = qEnvironmentVariable("RISONANZA_WAYLAND_OUTPUT_WINDOW");
    // outputWindow is optional: empty means weston, whose output comes from weston-screenshooter.
    if (runtimeDir.isEmpty() || socket.isEmpty() || xDisplay.isEmpty() || compositor.isEmpty()) {
        *error = "run it on a private desktop: python3 -m harness --desktop weston wayland_test "
                 "(or mutter_wayland, kwin_wayland)";
        return false;
    }
    return true;
}

QByteArray WaylandDesktop::Run(const QString& program, const QStringList& arguments,
                               bool* ok) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtimeDir);
    environment.insert("WAYLAND_DISPLAY", socket);
    environment.insert("DISPLAY", xDisplay);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(runtimeDir);
    process.start(program, arguments);
    // With the application running, its events go on meanwhile: a client reading the clipboard
    // waits for this process to send the data.
    if (QCoreApplication::instance() && process.waitForStarted()) {
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        // The process may already have finished before the loop exists, and its finished signal
        // would then be missed.
        if (process.state() != QProcess::NotRunning)
            loop.exec();
    } else {
        process.waitForFinished(60000);
    }
    *ok = process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit &&
          process.exitCode() == 0;
    // A process still running after 60 s is killed; ok is already false for it.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    return process.readAllStandardOutput();
}

namespace {

quint32 BigEndianWord(const QByteArray& data, int index) {
    // Reads the 32-bit big-endian word at the given index; the caller must make sure that 4 *
    // index + 4 bytes exist.
    return qFromBigEndian<quint32>(data.constData() + 4 * index);
}

// An X window dump (xwd's format) of 32-bit pixels as an image; null if it is any other.
QImage FromXwd(const QByteArray& data) {
    // The header is read as 25 big-endian words; this check covers every index used below, the
    // highest being 19.
    constexpr int HeaderWords = 25;
    if (data.size() < 4 * HeaderWords)
        return {};
    const quint32 headerSize = BigEndianWord(data, 0), format = BigEndianWord(data, 2);
    const quint32 width = BigEndianWord(data, 4), height = BigEndianWord(data, 5);
    const quint32 byteOrder = BigEndianWord(data, 7), bitsPerPixel = BigEndianWord(data, 11);
    const quint32 bytesPerLine = BigEndianWord(data, 12), colours = BigEndianWord(data, 19);
    // Pixels begin after the header and a colour map of 12 bytes per entry, e.g. 100 + 12 * 256 =
    // 3172; 64-bit arithmetic keeps large header values from overflowing.
    const qint64 start = qint64(headerSize) + 12 * qint64(colours);
    constexpr quint32 ZPixmap = 2;
    // Only 32-bit Z pixmaps are accepted, and every row must lie within the data.
    if (format != ZPixmap || bitsPerPixel != 32 ||
        start + qint64(bytesPerLine) * height > data.size())
        return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (quint32 y = 0; y < height; ++y) {
        const char* line = data.constData() + start + qint64(y) * bytesPerLine;
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (quint32 x = 0; x < width; ++x) {
            // byteOrder 0 means little-endian, anything else big-endian; the low 24 bits are kept
            // and alpha forced opaque, e.g. 0x00FF8000 becomes 0xFFFF8000.
            const quint32 pixel = byteOrder == 0 ? qFromLittleEndian<quint32>(line + 4 * x)
                                                 : qFromBigEndian<quint32>(line + 4 * x);
            out[x] = 0xFF000000u | (pixel & 0xFFFFFFu);
        }
    }
    return image;
}

} // namespace

QImage WaylandDesktop::Screenshot() const {
    // A nested compositor shows its output in an X window, in the top left corner of the X
    // server beneath.
    if (!outputWindow.isEmpty()) {
        bool ok = false;
        // xwd dumps the window with that id from the X display that Run sets.
        const QByteArray dump = Run("xwd", {"-silent", "-id", outputWindow}, &ok);
        return ok ? FromXwd(dump) : QImage();
    }
    QDir folder(runtimeDir);
    // Old shots are removed first, so any match afterwards comes from this call.
    for (const QString& old : folder.entryList({"wayland-screenshot-*.png"}))
        folder.remove(old);
    bool ok = false;
    Run("weston-screenshooter", {}, &ok);
    const QStringList shots = folder.entryList({"wayland-screenshot-*.png"});
    if (!ok || shots.isEmpty())
        return {};
    return QImage(folder.filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
}
