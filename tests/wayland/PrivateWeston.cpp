/*
 * Starts and stops a private Xvfb plus weston pair, and runs clients against it. Start first
 * restricts the temporary runtime folder, then spawns Xvfb and learns its display number through a
 * pipe. It then spawns weston on that display and polls until a client gets an answer through
 * weston's socket. Run and Screenshot depend on the folder, socket and display that Start set up.
 * Spawn ties each child to this process, and the destructor stops weston before Xvfb.
 */
#include "tests/wayland/PrivateWeston.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Starts `argv` with `environment` added, ending it when this process ends. `keepFd`, if not
// -1, stays open in the child.
pid_t Spawn(const QStringList& argv, const QStringList& environment, int keepFd = -1) {
    // Arguments and environment are converted before the fork, so the child only reads prepared
    // bytes; the environment strings must outlive putenv, which keeps the pointer it is given.
    QList<QByteArray> args, env;
    for (const QString& a : argv)
        args.append(a.toLocal8Bit());
    for (const QString& e : environment)
        env.append(e.toLocal8Bit());
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The child is killed when this process dies; the getppid check covers a parent that died
    // before prctl took effect.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(127);
    for (const QByteArray& e : env)
        putenv(const_cast<char*>(e.constData()));
    // Only standard output and error go to /dev/null; standard input stays inherited.
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    // Closes every inherited descriptor from 3 to 1023 except keepFd, so Xvfb keeps only the
    // pipe's write end.
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepFd)
            close(fd);
    std::vector<char*> raw;
    for (QByteArray& a : args)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    // execvp searches PATH; on failure the child exits with 127, which Alive later sees as an
    // ended process.
    execvp(raw[0], raw.data());
    _exit(127);
}

void Stop(pid_t& pid) {
    if (pid <= 0)
        return;
    // Asks politely first: SIGTERM, then up to 100 checks 50 ms apart (about 5 s), then SIGKILL
    // and a blocking wait; setting pid to -1 makes a second call do nothing.
    kill(pid, SIGTERM);
    for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) == 0; ++i)
        QThread::msleep(50);
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    pid = -1;
}

bool Alive(pid_t pid) {
    // waitpid with WNOHANG gives 0 only while the child still runs; a reaped or unknown pid gives
    // non-zero, so it counts as dead.
    return waitpid(pid, nullptr, WNOHANG) == 0;
}

} // namespace

PrivateWeston::~PrivateWeston() {
    // weston is a client of Xvfb, so it is stopped first.
    Stop(weston);
    Stop(xvfb);
}

bool PrivateWeston::Start(int width, int height, QString* error) {
    if (!runtime.isValid()) {
        *error = "no temporary directory";
        return false;
    }
    // Owner-only access, as XDG_RUNTIME_DIR is expected to have.
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Xvfb picks a free display itself and writes its number to the pipe.
    int fds[2];
    if (pipe(fds) != 0) {
        *error = "no pipe";
        return false;
    }
    xvfb = Spawn({"Xvfb", "-displayfd", QString::number(fds[1]), "-nolisten", "tcp", "-screen", "0",
                  QStringLiteral("%1x%2x24").arg(width).arg(height)},
                 {}, fds[1]);
    // The parent closes its write end, so read returns 0 and the loop stops if Xvfb exits without
    // writing.
    close(fds[1]);
    QByteArray number;
    pollfd readable{fds[0], POLLIN, 0};
    // One byte at a time until the newline; each poll waits at most 30 s for the next byte.
    while (!number.endsWith('\n') && poll(&readable, 1, 30000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1)
            break;
        number.append(c);
    }
    close(fds[0]);
    if (!number.endsWith('\n')) {
        *error = "Xvfb did not start";
        return false;
    }
    // For example "1\n" gives 1, and XDisplay then returns ":1".
    display = number.trimmed().toInt();

    weston = Spawn({"weston", "--backend=x11-backend.so", "--use-pixman", "--no-config",
                    QStringLiteral("--width=%1").arg(width),
                    QStringLiteral("--height=%1").arg(height), "--socket=" + Socket(), "--debug",
                    "--log=" + RuntimeDir() + "/weston.log", "--idle-time=0"},
                   {"DISPLAY=" + XDisplay(), "XDG_RUNTIME_DIR=" + RuntimeDir()});
    // Ready once the socket exists and a client gets an answer through it.
    QElapsedTimer waited;
    waited.start();
    // Up to 60 s, checking every 100 ms.
    while (waited.elapsed() < 60000) {
        if (!Alive(weston)) {
            *error = "weston ended at start-up";
            return false;
        }
        bool ok = false;
        // The socket file alone is not enough; weston-info must print something and exit with 0.
        if (QFileInfo::exists(RuntimeDir() + '/' + Socket()) &&
            !Run("weston-info", {}, &ok).isEmpty() && ok)
            return true;
        QThread::msleep(100);
    }
    *error = "weston did not start";
    return false;
}

QByteArray PrivateWeston::Run(const QString& program, const QStringList& arguments,
                              bool* ok) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", RuntimeDir());
    environment.insert("WAYLAND_DISPLAY", Socket());
    environment.insert("DISPLAY", XDisplay());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(RuntimeDir());
    process.start(program, arguments);
    // With the application running, its events go on meanwhile: a client reading the clipboard
    // waits for this process to send the data.
    if (QCoreApplication::instance() && process.waitForStarted()) {
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        // The process may already have finished before the loop exists, and its finished signal
        // would then be missed.
        if (process.state() != QProcess::NotRunning)
            loop.exec();
    } else {
        process.waitForFinished(30000);
    }
    *ok = process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit &&
          process.exitCode() == 0;
    // A process still running after the timeout is killed; ok is already false for it.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    return process.readAllStandardOutput();
}

QImage PrivateWeston::Screenshot() const {
    QDir folder(RuntimeDir());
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
