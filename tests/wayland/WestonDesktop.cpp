/*
 * Runs helper programs and takes screenshots on a private weston, whose runtime folder, socket and
 * X display FromEnvironment reads once from the environment. Run gives each helper those three
 * values and waits up to a minute for it. Screenshot builds on Run. FromEnvironment must succeed
 * before either is used.
 */
#include "tests/wayland/WestonDesktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

bool WestonDesktop::FromEnvironment(QString* error) {
    runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    socket = qEnvironmentVariable("WAYLAND_DISPLAY");
    xDisplay = qEnvironmentVariable("DISPLAY");
    if (runtimeDir.isEmpty() || socket.isEmpty() || xDisplay.isEmpty()) {
        *error = "run it on a private weston: python3 -m harness.weston weston_test";
        return false;
    }
    return true;
}

QByteArray WestonDesktop::Run(const QString& program, const QStringList& arguments,
                              bool* ok) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtimeDir);
    environment.insert("WAYLAND_DISPLAY", socket);
    environment.insert("DISPLAY", xDisplay);
    process.setProcessEnvironment(environment);
    // Screenshot looks for the screenshooter's file in the runtime folder, so helpers run there.
    process.setWorkingDirectory(runtimeDir);
    process.start(program, arguments);
    // With the application running, its events go on meanwhile: a client reading the clipboard
    // waits for this process to send the data.
    if (QCoreApplication::instance() && process.waitForStarted()) {
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        // A helper that has already finished has already sent `finished`, and the loop would then
        // wait the full minute.
        if (process.state() != QProcess::NotRunning)
            loop.exec();
    } else {
        process.waitForFinished(60000);
    }
    *ok = process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit &&
          process.exitCode() == 0;
    // A helper still running after the minute is killed; `ok` is already false.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    return process.readAllStandardOutput();
}

QImage WestonDesktop::Screenshot() const {
    QDir folder(runtimeDir);
    // Old shots go first, so any file found afterwards is this run's.
    for (const QString& old : folder.entryList({"wayland-screenshot-*.png"}))
        folder.remove(old);
    bool ok = false;
    Run("weston-screenshooter", {}, &ok);
    const QStringList shots = folder.entryList({"wayland-screenshot-*.png"});
    if (!ok || shots.isEmpty())
        return {};
    return QImage(folder.filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
}
